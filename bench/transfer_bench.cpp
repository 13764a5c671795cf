// Reads and writes the paced virtual radio (9600 bit/s, 10 bits a byte) through the
// real serial control and prints, per transfer, the wall time against the time its
// bytes need on the wire plus the protocol's fixed waits, and the processor share.
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "bench_radio.h"
#include "core/link/handshake.h"
#include "core/link/link_setup.h"
#include "core/link/transfers.h"

namespace {

using Clock = std::chrono::steady_clock;
// The wire time of one byte: 10/9600 s, about 1.042 ms, so 3000 bytes need 3.125 s.
constexpr double kByteSeconds = 10.0 / 9600.0;
// Print adds these settle times once per transfer, on the assumption that each transfer opens the
// link and wakes the radio once.
constexpr double kFixedWaitSeconds = (nvc::kOpenSettleMs + nvc::kWakeUpSettleMs) / 1000.0;

// Passes everything to the real control and counts the bytes each way.
class CountingControl : public nvc::SerialControl {
public:
    // Holds a reference, so the wrapped control must outlive it. Every call is forwarded
    // unchanged, and only Output and Input also count bytes.
    explicit CountingControl(nvc::SerialControl& inner) : inner_(inner) {}
    void SetCommPort(const std::string& device) override { inner_.SetCommPort(device); }
    std::string CommPort() const override { return inner_.CommPort(); }
    void SetSettings(const std::string& settings) override { inner_.SetSettings(settings); }
    void SetRTSEnable(bool enable) override { inner_.SetRTSEnable(enable); }
    void SetDTREnable(bool enable) override { inner_.SetDTREnable(enable); }
    bool PortOpen() const override { return inner_.PortOpen(); }
    void SetPortOpen(bool open) override { inner_.SetPortOpen(open); }
    int InBufferCount() override { return inner_.InBufferCount(); }
    void Output(const nvc::ByteArray& bytes) override {
        sent += bytes.size();
        inner_.Output(bytes);
    }
    nvc::ByteArray Input() override {
        nvc::ByteArray bytes = inner_.Input();
        received += bytes.size();
        return bytes;
    }
    bool WaitForInput(std::chrono::milliseconds timeout) override { return inner_.WaitForInput(timeout); }
    nvc::LinkClock& Clock() override { return inner_.Clock(); }
    bool HungUp() const override { return inner_.HungUp(); }

    // Each Measure builds a new wrapper, so both counts start at zero for every transfer.
    size_t sent = 0;
    size_t received = 0;

private:
    nvc::SerialControl& inner_;
};

// The processor time of this whole process, all threads included. The virtual radio runs in a
// process of its own, so its time is not counted.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

struct Figures {
    bool ok = false;
    double wall = 0;
    double cpu = 0;
    size_t bytes = 0;
};

// The transfer gets the counting wrapper instead of the port itself, so every byte of its frames
// is counted. Both clocks are read only around the transfer.
template <typename Transfer>
Figures Measure(nvc::SerialControl& port, Transfer transfer) {
    CountingControl counting(port);
    const double cpuStart = ProcessSeconds();
    const auto start = Clock::now();
    const bool ok = transfer(counting);
    Figures figures;
    figures.wall = std::chrono::duration<double>(Clock::now() - start).count();
    figures.cpu = ProcessSeconds() - cpuStart;
    figures.bytes = counting.sent + counting.received;
    figures.ok = ok;
    return figures;
}

void Print(const char* name, const Figures& f) {
    // For example, 3000 bytes give 3.125 s plus the fixed waits. A ratio near 1 means the transfer
    // runs at wire speed, and the cpu share is processor time over wall time.
    const double wire = f.bytes * kByteSeconds + kFixedWaitSeconds;
    std::printf(
        "%-19s %-4s bytes %5zu  wall %6.3f s  wire+waits %6.3f s  ratio %5.3f  cpu %6.3f s  cpu share %5.2f "
        "%%\n",
        name, f.ok ? "ok" : "FAIL", f.bytes, f.wall, wire, f.wall / wire, f.cpu, 100.0 * f.cpu / f.wall);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    nvc::bench::BenchRadio bench;
    if (const std::string error = bench.Start({"--pace"}); !error.empty()) {
        std::cerr << error << '\n';
        return 1;
    }
    // These aliases refer into `bench`, which lives to the end of main.
    nvc::AppState& state = bench.state;
    nvc::SerialControl& port = bench.port;
    nvc::bench::SilentBoxes& boxes = bench.boxes;
    const std::string dir = bench.Folder();
    nvc::FrameLog log;
    // The read fills this image and every write sends it back; if the read yields no image, it
    // stays empty.
    std::string image;

    std::printf("paced virtual radio at 9600 bit/s, 10 bits a byte; fixed waits %.0f ms\n",
                kFixedWaitSeconds * 1000);
    // Each transfer builds its own LinkSession over the control it is given, so that session's
    // frames pass through that Measure's counter.
    const Figures read = Measure(port, [&](nvc::SerialControl& control) {
        nvc::LinkSession session{control, state, boxes, log};
        nvc::ReadResult result = nvc::ReadRadio(session);
        if (result.image) image = *result.image;
        return result.result.ok();
    });
    Print("read", read);
    const Figures write = Measure(port, [&](nvc::SerialControl& control) {
        nvc::LinkSession session{control, state, boxes, log};
        return nvc::WriteRadio(session, image, state.CurrentBandKey).ok();
    });
    Print("write", write);
    // Returns a transfer that copies `safety` and refers to the rest, so the lambda does not keep
    // a reference to the argument passed in.
    auto safeWrite = [&](const nvc::WriteSafety& safety) {
        return [&, safety](nvc::SerialControl& control) {
            nvc::LinkSession session{control, state, boxes, log};
            return nvc::WriteRadio(session, image, state.CurrentBandKey, safety).ok();
        };
    };
    const Figures verified = Measure(port, safeWrite({.verify = true}));
    Print("write+verify", verified);
    // Backups go under the scratch folder, which BenchRadio removes when it ends.
    const Figures safe = Measure(port, safeWrite({.verify = true, .backupFolder = dir + "/backups"}));
    Print("write+verify+backup", safe);
    // What the safety costs, in reads: each should add one read's time and bytes.
    std::printf("verify adds %.2f reads of time, %.2f of bytes; backup adds %.2f reads of time, %.2f of bytes\n",
                (verified.wall - write.wall) / read.wall,
                static_cast<double>(verified.bytes - write.bytes) / static_cast<double>(read.bytes),
                (safe.wall - verified.wall) / read.wall,
                static_cast<double>(safe.bytes - verified.bytes) / static_cast<double>(read.bytes));

    // Exit 0 only when all four transfers succeeded.
    return read.ok && write.ok && verified.ok && safe.ok ? 0 : 1;
}
