/*
 * Runs one worker thread per port of a plan, started through a replaceable launcher, and joins
 * them. The constructor labels the plan's ports before the board is built from their names. Each
 * launched worker copies the app state, makes its serial control on its own thread, runs the port
 * worker against the shared board, destroys the control and then reports WorkerEnded. The
 * destructor requests a stop and joins, so no worker outlives the members it uses.
 */
#include "core/fleet/fleet_run.h"

#include <algorithm>
#include <thread>

#include "core/fleet/fleet_worker.h"

namespace nvc {

namespace {

class StandardThread : public WorkerThread {
public:
    explicit StandardThread(std::function<void()> body) : thread_(std::move(body)) {}
    // Destroying the thread joins it, so a std::thread is never destroyed while still joinable.
    ~StandardThread() override { Join(); }
    void Join() override {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

}  // namespace

ThreadLauncher StandardThreads() {
    return [](std::function<void()> body) { return std::make_unique<StandardThread>(std::move(body)); };
}

std::vector<std::string> PortNames(const FleetPlan& plan) {
    std::vector<std::string> names;
    for (const FleetPort& port : plan.ports) names.push_back(port.name);
    return names;
}

bool AllRadiosDone(const std::vector<RadioRecord>& records) {
    // An empty record list gives false.
    return !records.empty() && std::all_of(records.begin(), records.end(), [](const RadioRecord& r) { return r.ok(); });
}

namespace {
FleetPlan Labelled(FleetPlan plan) {
    LabelPorts(plan);
    return plan;
}
}  // namespace

FleetRun::FleetRun(const AppState& state, FleetPlan plan, ControlFactory makeControl, ThreadLauncher launch)
    : state_(state), plan_(Labelled(std::move(plan))), makeControl_(std::move(makeControl)),
      launch_(std::move(launch)), board_(PortNames(plan_), plan_.recordPath) {}

FleetRun::~FleetRun() {
    RequestStop();
    Wait();
}

void FleetRun::Start() {
    // A second Start does nothing once workers exist.
    if (!workers_.empty()) return;
    for (size_t port = 0; port < plan_.ports.size(); ++port) {
        workers_.push_back(launch_([this, port] {
            // Each worker reads the settings and catalogue through a state of its own.
            const AppState state = state_;
            std::unique_ptr<SerialControl> control = makeControl_();
            RunPortWorker(state, plan_, port, *control, board_);
            // The control is destroyed on its own thread before WorkerEnded, so AllEnded can only
            // hold after every port object is gone.
            control.reset();
            board_.WorkerEnded();
        }));
    }
}

void FleetRun::Wait() {
    for (const auto& worker : workers_) worker->Join();
}

}  // namespace nvc
