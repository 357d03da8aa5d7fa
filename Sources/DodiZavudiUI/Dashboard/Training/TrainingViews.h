#pragma once

#include "DodiZavudiUI/Dashboard/Training/TrainingPage.h"

namespace DodiZavudiUI {

// The training levels' own views: the training home, the sport tabs, a sport's page and the workout
// content; the home and a sport page take new answers in place.
TrainingLevelViews trainingViews();

} // namespace DodiZavudiUI
