// How long the unpaced virtual radio on a pseudo-terminal takes to answer, as the real
// serial control sees it: from the moment a frame is logged as sent to the moment its
// whole reply has come. Tests that wait out time-outs on purpose give the link shorter
// ones than the protocol's; these figures, taken on a loaded machine and in the
// sanitizer build, show how much room such a time-out leaves. Argument: reads (default 20).
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_radio.h"
#include "core/link/transfers.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The value below which `share` of the sorted times lie.
double Percentile(const std::vector<double>& sorted, double share) {
    const size_t at = std::min(sorted.size() - 1, static_cast<size_t>(share * static_cast<double>(sorted.size())));
    return sorted[at];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int reads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    nvc::bench::BenchRadio bench;
    if (const std::string error = bench.Start({}); !error.empty()) {
        std::cerr << error << '\n';
        return 1;
    }
    nvc::FrameLog log;

    // A reply is timed from its frame's "S:" line to its "R:" line; frames that await no
    // reply (the wake-up, the closing frames) log an empty "R:" and are left out.
    std::vector<double> answers;
    Clock::time_point sentAt;
    log.SetLineSink([&](const std::string& line) {
        if (line.rfind("S:", 0) == 0) sentAt = Clock::now();
        else if (line.rfind("R:", 0) == 0 && line.size() > 2) answers.push_back(Milliseconds(Clock::now() - sentAt));
    });
    bool ok = true;
    for (int i = 0; i < reads && ok; ++i) {
        nvc::LinkSession session{bench.port, bench.state, bench.boxes, log};
        ok = nvc::ReadRadio(session).result.ok();
    }
    if (!ok || answers.empty()) {
        std::cerr << "a read failed\n";
        return 1;
    }
    std::sort(answers.begin(), answers.end());
    const nvc::LinkTimeouts protocol;
    std::printf("unpaced virtual radio, %d reads, %zu answers (ms): median %.2f  99%% %.2f  99.9%% %.2f  worst %.2f\n",
                reads, answers.size(), Percentile(answers, 0.5), Percentile(answers, 0.99),
                Percentile(answers, 0.999), answers.back());
    std::printf("shortest protocol time-out %d ms: %.0f times the worst answer\n", protocol.blockMs,
                protocol.blockMs / answers.back());
    return 0;
}
