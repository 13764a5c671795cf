#pragma once
// What the workers of a fleet run share with whoever watches them: the status of every
// port, the record of every radio finished, and the request to stop. Every member is
// safe to call from any thread.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/fleet/fleet_record.h"
#include "core/fleet/fleet_status.h"
#include "core/link/stop_request.h"

namespace nvc {

class FleetBoard {
public:
    // Called on the worker's thread after every change; must not block.
    using Listener = std::function<void()>;

    FleetBoard(const std::vector<std::string>& portNames, std::string recordPath);

    void SetListener(Listener listener);

    // Worker side.
    void Update(size_t port, const std::function<void(FleetPortStatus&)>& change);
    // Keeps the radio's record (and appends it to the record file, if any).
    void AddRecord(const RadioRecord& record);
    // Waits `interval` unless a stop is asked meanwhile; false when stopped.
    bool WaitUnlessStopped(std::chrono::milliseconds interval);
    void WorkerEnded();

    // What the transfers look at between frames: a stop ends the radio in hand after the
    // frame in flight, with its session closed.
    const StopRequest& stopRequest() const { return stopRequest_; }

    // Watcher side.
    void RequestStop();
    bool StopRequested() const;
    // Blocks until the change count differs from `seen` or the time-out passes; returns
    // the change count now.
    uint64_t WaitForChange(uint64_t seen, std::chrono::milliseconds timeout) const;
    bool AllEnded() const;
    std::vector<FleetPortStatus> Ports() const;
    std::vector<RadioRecord> Records() const;
    // Rows that could not be appended to the record file, as error texts.
    std::vector<std::string> RecordErrors() const;

private:
    void Changed(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<FleetPortStatus> ports_;
    std::vector<RadioRecord> records_;
    std::vector<std::string> recordErrors_;
    std::string recordPath_;
    Listener listener_;
    StopRequest stopRequest_;
    uint64_t changes_ = 0;
    size_t workersRunning_ = 0;
    bool stop_ = false;
};

}  // namespace nvc
