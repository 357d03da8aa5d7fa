#pragma once

#include <chrono>
#include <functional>

namespace DodiZavudiApp {

class CoreModel;

// Ends the run in order. The application delegate installs its shut-down (link server, then core);
// without one, the core is stopped and then the event loop ends, after `limit` anyway.
struct AppQuit {
    static constexpr std::chrono::seconds limit{5};

    static void quit(CoreModel& model);
    static std::function<void()>& terminate();
};

} // namespace DodiZavudiApp
