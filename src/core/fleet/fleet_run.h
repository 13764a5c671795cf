#pragma once
// A fleet run: one worker thread per port, all running the same plan. The run starts its
// workers, passes on a stop request and waits for them; the board shows where each port
// stands and keeps the record of every radio.
#include <functional>
#include <memory>
#include <vector>

#include "core/app/app_state.h"
#include "core/fleet/fleet_board.h"
#include "core/fleet/fleet_plan.h"
#include "core/link/serial_control.h"

namespace nvc {

// A thread that runs one worker; destroying it or Join() waits for the worker to end.
class WorkerThread {
public:
    virtual ~WorkerThread() = default;
    virtual void Join() = 0;
};
// Starts `body` on a new thread. The default is a plain std::thread; a program whose port
// objects need threads of their own kind (Qt's) passes its own.
using ThreadLauncher = std::function<std::unique_ptr<WorkerThread>(std::function<void()> body)>;
ThreadLauncher StandardThreads();

class FleetRun {
public:
    // Makes the serial control of one port. Called on that port's worker thread, which
    // alone uses it afterwards (a port object may have to live on the thread that uses it).
    using ControlFactory = std::function<std::unique_ptr<SerialControl>()>;

    // The plan's ports get their labels here (LabelPorts).
    FleetRun(const AppState& state, FleetPlan plan, ControlFactory makeControl,
             ThreadLauncher launch = StandardThreads());
    // Asks the workers to stop and waits for them.
    ~FleetRun();
    FleetRun(const FleetRun&) = delete;
    FleetRun& operator=(const FleetRun&) = delete;

    FleetBoard& board() { return board_; }
    const FleetPlan& plan() const { return plan_; }

    // Starts one thread per port.
    void Start();
    // Safe from any thread: the radio in hand stops after the frame in flight (its session
    // ended, its record saying what it holds), and no port waits for further radios.
    void RequestStop() { board_.RequestStop(); }
    // Waits for every worker to end.
    void Wait();

private:
    AppState state_;
    FleetPlan plan_;
    ControlFactory makeControl_;
    ThreadLauncher launch_;
    FleetBoard board_;
    std::vector<std::unique_ptr<WorkerThread>> workers_;
};

// The port names of a plan, in order.
std::vector<std::string> PortNames(const FleetPlan& plan);
// True when every radio of the run was done as asked and there was at least one.
bool AllRadiosDone(const std::vector<RadioRecord>& records);

}  // namespace nvc
