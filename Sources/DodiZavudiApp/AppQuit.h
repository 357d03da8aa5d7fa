#pragma once

#include <chrono>

namespace DodiZavudiApp {

class CoreModel;

// Ends the run in order: the core is stopped, then the event loop ends; after `limit` it ends anyway.
struct AppQuit {
    static constexpr std::chrono::seconds limit{5};

    static void quit(CoreModel& model);
};

} // namespace DodiZavudiApp
