#include "sim/pty_radio.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

namespace nvc::sim {
namespace {

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

timespec ToTimespec(std::chrono::nanoseconds duration) {
    const auto ns = std::max<int64_t>(0, duration.count());
    return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

}  // namespace

PtyRadio::PtyRadio(VirtualRadio& radio, PtyOptions options)
    : radio_(radio), options_(std::move(options)), linePaced_(options_.pace && !options_.paceWindow) {}

PtyRadio::~PtyRadio() {
    if (slaveKeeper_ >= 0) close(slaveKeeper_);
    if (master_ >= 0) close(master_);
}

std::optional<std::string> PtyRadio::Open() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) return SystemError("posix_openpt");
    if (grantpt(master_) != 0) return SystemError("grantpt");
    if (unlockpt(master_) != 0) return SystemError("unlockpt");
    char name[256];
    if (ptsname_r(master_, name, sizeof name) != 0) return SystemError("ptsname");
    devicePath_ = name;

    // Holding the slave open ourselves keeps the master readable (no EIO, no hang-up)
    // while the computer closes the port between transfers.
    slaveKeeper_ = open(name, O_RDWR | O_NOCTTY);
    if (slaveKeeper_ < 0) return SystemError("open " + devicePath_);
    termios settings{};
    if (tcgetattr(slaveKeeper_, &settings) != 0) return SystemError("tcgetattr");
    cfmakeraw(&settings);
    cfsetispeed(&settings, B9600);
    cfsetospeed(&settings, B9600);
    if (tcsetattr(slaveKeeper_, TCSANOW, &settings) != 0) return SystemError("tcsetattr");

    // Answers nobody reads are lost, as on a wire: writes must never block the radio.
    const int flags = fcntl(master_, F_GETFL);
    if (flags < 0 || fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) return SystemError("fcntl");
    return std::nullopt;
}

std::optional<std::string> PtyRadio::Serve(const std::function<bool()>& stop, const FrameCallback& afterFrame,
                                           std::chrono::milliseconds stopCheck) {
    if (master_ < 0) return std::string("the pseudo-terminal is not open");
    while (!stop()) {
        if (master_ < 0) {
            // The line is cut; nothing more comes or goes until the radio is stopped.
            std::this_thread::sleep_for(stopCheck);
            continue;
        }
        auto now = Clock::now();
        auto wakeAt = now + stopCheck;
        if (const auto deadline = NextDeadline()) wakeAt = std::min(wakeAt, *deadline);
        pollfd watch{master_, POLLIN, 0};
        const timespec timeout = ToTimespec(std::max(wakeAt - now, Clock::duration::zero()));
        const int ready = ppoll(&watch, 1, &timeout, nullptr);
        if (ready < 0 && errno != EINTR) return SystemError("poll");
        if (ready > 0 && (watch.revents & POLLIN)) {
            if (!ReadInput()) return SystemError("read");
        } else if (ready > 0 && (watch.revents & (POLLHUP | POLLERR))) {
            // No side holds the line open; wait for one instead of spinning on the hang-up.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        TakeFrames(afterFrame);
        if (!WriteDue()) return SystemError("write");
    }
    return std::nullopt;
}

bool PtyRadio::ReadInput() {
    uint8_t buffer[4096];
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count < 0 && errno == EIO) {
        // Nobody holds the line open; wait for one instead of spinning on the error.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
    }
    if (count < 0) return errno == EAGAIN || errno == EINTR;
    const auto now = Clock::now();
    lastInput_ = now;
    for (ssize_t i = 0; i < count; ++i) {
        // Paced, each byte arrives one byte time after the previous one at the earliest.
        const auto arrival = Paced() ? std::max(now, inputLineFree_) + kByteTime : std::max(now, inputLineFree_);
        inputLineFree_ = arrival;
        pending_.push_back(buffer[i]);
        pendingArrival_.push_back(arrival);
        // The echoing interface returns each byte as it comes in.
        if (radio_.options().echo) Queue({buffer[i]}, arrival);
    }
    return true;
}

void PtyRadio::TakeFrames(const FrameCallback& afterFrame) {
    while (!pending_.empty()) {
        size_t length = radio_.CompleteFrameLength(pending_);
        if (length == 0) {
            // The frame may still grow: only an idle line ends it.
            const bool known = radio_.ExpectedFrameLength(pending_) != 0;
            const auto wait = known ? options_.truncatedFrameWait : options_.frameGap;
            if (Clock::now() - lastInput_ < wait) return;
            length = pending_.size();
        }
        const auto cut = static_cast<std::ptrdiff_t>(length);
        const Bytes frame(pending_.begin(), pending_.begin() + cut);
        const auto complete = pendingArrival_[length - 1];
        pending_.erase(pending_.begin(), pending_.begin() + cut);
        pendingArrival_.erase(pendingArrival_.begin(), pendingArrival_.begin() + cut);

        if (lastFrame_ && complete - *lastFrame_ > options_.sessionTimeout) radio_.AbandonSession();
        lastFrame_ = complete;
        FollowPacing(frame);
        const Bytes reply = radio_.HandleFrame(frame);
        if (afterFrame) afterFrame(frame, reply);
        if (radio_.lineCut()) {
            HangUp();
            return;
        }
        // The echo already went out byte by byte; queue only the answer.
        const size_t echoed = radio_.options().echo ? std::min(frame.size(), reply.size()) : 0;
        const auto delay = std::chrono::milliseconds(radio_.replyDelayMs());
        Queue(Bytes(reply.begin() + static_cast<std::ptrdiff_t>(echoed), reply.end()), complete + delay);
    }
}

void PtyRadio::FollowPacing(const Bytes& frame) {
    if (!options_.pace || released_) return;
    if (!options_.paceUntilFile.empty() && std::filesystem::exists(options_.paceUntilFile)) released_ = true;
    if (!options_.paceWindow) return;
    if (const auto block = BlockRequestOf(frame)) linePaced_ = options_.paceWindow->Contains(*block);
}

void PtyRadio::HangUp() {
    // Closing every master-side handle hangs the line up for whoever holds the device open.
    if (slaveKeeper_ >= 0) close(slaveKeeper_);
    if (master_ >= 0) close(master_);
    slaveKeeper_ = master_ = -1;
    pending_.clear();
    pendingArrival_.clear();
    outgoing_.clear();
}

void PtyRadio::Queue(const Bytes& bytes, Clock::time_point earliest) {
    for (uint8_t byte : bytes) {
        // Paced, a byte reaches the computer one byte time after it starts, and it cannot
        // start before the previous one has gone.
        auto due = earliest;
        if (Paced()) {
            due = std::max(earliest, outputLineFree_) + kByteTime;
            outputLineFree_ = due;
        }
        outgoing_.push_back({byte, due});
    }
}

bool PtyRadio::WriteDue() {
    const auto now = Clock::now();
    Bytes ready;
    while (!outgoing_.empty() && outgoing_.front().due <= now) {
        ready.push_back(outgoing_.front().byte);
        outgoing_.pop_front();
    }
    if (ready.empty()) return true;
    const ssize_t written = write(master_, ready.data(), ready.size());
    if (written < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) return false;
    return true;
}

std::optional<PtyRadio::Clock::time_point> PtyRadio::NextDeadline() const {
    std::optional<Clock::time_point> deadline;
    if (!outgoing_.empty()) deadline = outgoing_.front().due;
    if (!pending_.empty()) {
        const bool known = radio_.ExpectedFrameLength(pending_) != 0;
        const auto end = lastInput_ + (known ? options_.truncatedFrameWait : options_.frameGap);
        deadline = deadline ? std::min(*deadline, end) : end;
    }
    return deadline;
}

}  // namespace nvc::sim
