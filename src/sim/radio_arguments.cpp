/*
 * Turns the command line of the virtual radio program into one RadioArguments per radio.
 * ParseProgramArguments first lets SplitGroups pull out --count and the --radio groups, parses the
 * remaining words once with ParseOne into a common set, then copies that set for each radio and
 * lets ParseOne lay the radio's own group over the copy. The small Parse helpers fill RadioOptions
 * or PtyOptions fields from option values. Every step reports failure as an error text and success
 * as an empty string, and the first error ends the whole parse.
 */
#include "sim/radio_arguments.h"

#include <cstdlib>
#include <utility>

#include "core/alignment/band_table.h"
#include "core/app/app_state.h"
#include "core/app/edition.h"
#include "core/image/hex_codec.h"

namespace nvc::sim {

// ParseOne also takes -h for --help, and --count and --radio are taken out by SplitGroups before
// ParseOne sees the options.
const char* const kRadioUsage =
    "usage: nvc11-radio [options]\n"
    "A virtual radio on a pseudo-terminal. The first line of output is the device to open.\n"
    "  --band KEY         start from the default image of band KEY (136 146 350 370 400 450 custom)\n"
    "                     and report that band\n"
    "  --memory FILE      start from a parameter file (2048 hex digits) or a raw 1024-byte memory\n"
    "  --demo             start from a demo memory: eight channels with QT and DQT codes, a scan\n"
    "                     list and a priority channel, in the edition's default band\n"
    "  --edition KEY      edition whose default image to start from (default: the built one)\n"
    "  --save FILE        save the memory as a parameter file on exit\n"
    "  --save-each        also save after every frame that changed the memory\n"
    "  --link PATH        make PATH a symbolic link to the device (removed on exit)\n"
    "  --echo             echo every received byte first (the norvista interface)\n"
    "  --pace [WINDOW]    move every byte at 9600 bit/s, 10 bits a byte; with WINDOW only while\n"
    "                     the transfer is at those blocks: FIRST-LAST (hex addresses, both\n"
    "                     included), e.g. 0120-0140, for 'R' and 'W' blocks, or R0120-0140 or\n"
    "                     W0120-0140 for one kind; paced from the answer to the first block in\n"
    "                     the window up to the next block outside it, and at pty speed elsewhere\n"
    "  --pace-until FILE  pace only until FILE exists, then move at pty speed for good (a test\n"
    "                     lets a transfer finish once it has seen what it needed)\n"
    "  --ignore ADDR:N    leave the first N 'R'/'W' requests for hex address ADDR unanswered;\n"
    "                     RADDR:N or WADDR:N only the 'R' or the 'W' requests\n"
    "  --ignore-step STEP:N  leave the first N times STEP comes unanswered; STEP is program,\n"
    "                     identify, identify-ack (the 06 after it) or block-ack (the 06 after an 'R')\n"
    "  --nak-writes       refuse every 'W' block with 15\n"
    "  --stray-byte ADDR  send one stray byte after the acknowledge of the 'R' block at ADDR\n"
    "  --stray-after ADDR send one stray byte after the first answer to the 'R' or 'W' block at\n"
    "                     ADDR (after the block of an 'R', after the acknowledge of a 'W')\n"
    "  --late-ack MS:N    answer the acknowledges of the first N 'R' blocks MS milliseconds late\n"
    "                     (a repeated acknowledge is answered too, as a busy radio does)\n"
    "  --hang-up ADDR     cut the line when the 'R' or 'W' block for ADDR arrives (a pulled cable);\n"
    "                     RADDR or WADDR only that kind of block\n"
    "  --forget-write ADDR  acknowledge the 'W' block for ADDR but do not store it\n"
    "  --late-write-ack ADDR:MS:AGAIN  store the first 'W' block for ADDR at once but acknowledge it\n"
    "                     MS milliseconds late; a repetition of it that comes next is acknowledged\n"
    "                     AGAIN milliseconds after it came (a busy radio answers both)\n"
    "  --late-step STEP:MS:N  answer the first N times STEP comes MS milliseconds late; STEP is\n"
    "                     program, identify or identify-ack (a repetition is answered too)\n"
    "  --stray-before WHAT:N  let the first N answers to WHAT begin with a stray byte (one that\n"
    "                     lagged behind the answer before); WHAT is program, identify,\n"
    "                     identify-ack, ADDR (the reply to the 'R' block at hex ADDR) or ack-ADDR\n"
    "                     (the answer to the acknowledge of that reply)\n"
    "  --unknown-id       report an identification of no known band\n"
    "  --silent           answer nothing\n"
    "  --log              print every frame and answer on stderr\n"
    "  --frames FILE      write every frame received to FILE, one hex line each, as it comes\n"
    "  --state FILE       keep FILE holding the radio's live state (mode, test channel,\n"
    "                     signalling, transmitting, item adjusted and its byte), rewritten\n"
    "                     before each answer goes out\n"
    "  --count N          serve N independent radios, each on a pseudo-terminal of its own with\n"
    "                     its own memory; the first N lines of output are their devices, and\n"
    "                     --link, --save, --frames and --state get the radio's number appended\n"
    "                     (PATH1 .. PATHN); one --pace-until FILE releases them all\n"
    "  --radio K ...      the options that follow (up to the next --radio) apply to radio K only,\n"
    "                     e.g. --count 3 --radio 2 --band 400 --radio 3 --silent\n"
    "  --help             show this text\n"
    "  --version          print the version and the built edition\n";

namespace {

// Inclusive upper bound for the numbers given to --count and --radio; the lower bound is 1.
constexpr int kMostRadios = 64;

// Parses a hex address of the memory; false on bad text.
bool ParseAddress(const std::string& text, int& address) {
    // At most four hex digits, so an address lies from 0 to 0xFFFF; "0130" gives 0x130, which is
    // 304. On failure `address` keeps its old value.
    if (text.empty() || text.size() > 4 || !nvc::IsHexText(text)) return false;
    address = nvc::HexToInt(text);
    return true;
}

// Parses a decimal count; false on bad text.
bool ParseCount(const std::string& text, int& count) {
    // Only plain digits pass, so a sign or space is refused and no count is negative; nine digits
    // at most keep the value below 10^9, inside int, so atoi cannot overflow.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    count = std::atoi(text.c_str());
    return true;
}

// Splits "FIRST:SECOND" at its colon; false without one.
bool SplitPair(const std::string& text, std::string& first, std::string& second) {
    // Cuts at the first colon only: "0130:300:190" gives "0130" and "300:190", which callers split
    // again. Empty halves pass here and are refused by the parser of that half.
    const auto colon = text.find(':');
    if (colon == std::string::npos) return false;
    first = text.substr(0, colon);
    second = text.substr(colon + 1);
    return true;
}

// Splits an 'R' or 'W' in front of `text` off into `command` (0 without one).
std::string BlockKind(const std::string& text, uint8_t& command) {
    command = 0;
    // Hex digits contain neither R nor W, so a leading letter is never part of the address:
    // "W0200" sets `command` to 'W' (0x57) and returns "0200".
    if (text.empty() || (text[0] != 'R' && text[0] != 'W')) return text;
    command = static_cast<uint8_t>(text[0]);
    return text.substr(1);
}

// Parses [R|W]ADDR:N (hex address, decimal count); false on bad text.
bool ParseIgnore(const std::string& text, RadioOptions& radio) {
    // "R0130:2" sets ignoreCommand to 'R', ignoreRequestsForAddress to 0x130 and ignoreCount to 2;
    // "0130:2" leaves the command 0. Fields may be set before a later part fails, but the error
    // then ends the whole parse.
    std::string address, count;
    return SplitPair(text, address, count) &&
           ParseAddress(BlockKind(address, radio.ignoreCommand), radio.ignoreRequestsForAddress) &&
           ParseCount(count, radio.ignoreCount);
}

// Parses MS:N (decimal milliseconds and count); false on bad text.
bool ParseLateAck(const std::string& text, RadioOptions& radio) {
    std::string ms, count;
    // "400:3" gives lateAckMs 400 and lateAckCount 3; both are plain decimals, so neither can be
    // negative.
    return SplitPair(text, ms, count) && ParseCount(ms, radio.lateAckMs) && ParseCount(count, radio.lateAckCount);
}

// Parses ADDR:MS:AGAIN (hex address, two decimal delays); false on bad text.
bool ParseLateWriteAck(const std::string& text, RadioOptions& radio) {
    std::string address, delays, ms, again;
    // Two cuts: "0130:300:190" gives the address 0x130, lateWriteAckMs 300 and lateRepeatAckMs
    // 190. A fourth part stays in the last text, as in "190:5", and fails ParseCount.
    return SplitPair(text, address, delays) && SplitPair(delays, ms, again) &&
           ParseAddress(address, radio.lateWriteAckAt) && ParseCount(ms, radio.lateWriteAckMs) &&
           ParseCount(again, radio.lateRepeatAckMs);
}

// Parses [R|W]FIRST-LAST (hex addresses, FIRST not above LAST); false on bad text.
bool ParsePaceWindow(const std::string& text, PtyOptions& pty) {
    PaceWindow window;
    std::string range = text;
    // The optional letter comes off first, so "W0100-03D0" yields command 'W', first 0x100 and
    // last 0x3D0; without it the command stays 0.
    if (!range.empty() && (range[0] == 'R' || range[0] == 'W')) {
        window.command = static_cast<uint8_t>(range[0]);
        range.erase(0, 1);
    }
    const auto dash = range.find('-');
    // Both ends must parse and first must not exceed last, so "0140-0120" and "0120-" are refused.
    if (dash == std::string::npos || !ParseAddress(range.substr(0, dash), window.first) ||
        !ParseAddress(range.substr(dash + 1), window.last) || window.first > window.last)
        return false;
    // `pty` changes only once the whole window is good.
    pty.paceWindow = window;
    return true;
}

// The handshake steps by name; "block-ack" only when `withBlockAck`.
bool ParseStepName(const std::string& name, ProtocolStep& step, bool withBlockAck) {
    // Used by --ignore-step, --late-step and the step form of --stray-before; only --ignore-step
    // passes withBlockAck, so the others refuse "block-ack".
    static const std::pair<const char*, ProtocolStep> kSteps[] = {
        {"program", ProtocolStep::Program},
        {"identify", ProtocolStep::Identify},
        {"identify-ack", ProtocolStep::IdentifyAck},
        {"block-ack", ProtocolStep::BlockAck},
    };
    for (const auto& [stepName, named] : kSteps) {
        // A refused "block-ack" runs to the end and returns false, leaving `step` untouched.
        if (name != stepName || (named == ProtocolStep::BlockAck && !withBlockAck)) continue;
        step = named;
        return true;
    }
    return false;
}

// Parses STEP:N (step name, decimal count); false on bad text.
bool ParseIgnoreStep(const std::string& text, RadioOptions& radio) {
    std::string name, count;
    // "block-ack:3" sets ignoreStep to BlockAck and ignoreStepCount to 3.
    return SplitPair(text, name, count) && ParseStepName(name, radio.ignoreStep, true) &&
           ParseCount(count, radio.ignoreStepCount);
}

// Parses STEP:MS:N (handshake step name, decimal delay and count); false on bad text.
bool ParseLateStep(const std::string& text, RadioOptions& radio) {
    std::string name, rest, ms, count;
    // "program:350:1" sets lateStep to Program, lateStepMs to 350 and lateStepCount to 1.
    return SplitPair(text, name, rest) && SplitPair(rest, ms, count) && ParseStepName(name, radio.lateStep, false) &&
           ParseCount(ms, radio.lateStepMs) && ParseCount(count, radio.lateStepCount);
}

// Parses WHAT:N (a handshake step name, ADDR or ack-ADDR, and a decimal count); false on bad text.
bool ParseStrayBefore(const std::string& text, RadioOptions& radio) {
    std::string what, count;
    // The count is parsed before WHAT, so a bad count fails whichever form WHAT takes.
    if (!SplitPair(text, what, count) || !ParseCount(count, radio.strayBeforeCount)) return false;
    if (ParseStepName(what, radio.strayBeforeStep, false)) return true;
    // Anything that is no step name is read as an address: "ack-0130" chooses BlockAck at 0x130,
    // "0130" BlockReply at 0x130. "block-ack", refused as a name here, does not start with "ack-"
    // and is too long for an address, so it fails.
    const bool ack = what.rfind("ack-", 0) == 0;
    radio.strayBeforeStep = ack ? ProtocolStep::BlockAck : ProtocolStep::BlockReply;
    return ParseAddress(ack ? what.substr(4) : what, radio.strayBeforeAddress);
}

// Returns an error text, or empty when the arguments are good.
std::string ParseOne(const std::vector<std::string>& argv, RadioArguments& args, bool& help) {
    // Options apply in order over what `args` already holds, so a later option overrides an
    // earlier one and a radio's group overrides the common options copied into it.
    const size_t argc = argv.size();
    for (size_t i = 0; i < argc; ++i) {
        const std::string option = argv[i];
        // Takes the next word whatever it looks like: "--band --log" makes "--log" the band key,
        // which then fails the band check; only a missing word gives the option's own message.
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        std::string text;
        // --help only sets the flag; parsing and the final checks go on, so an error is still
        // returned.
        if (option == "--help" || option == "-h") help = true;
        else if (option == "--band") { if (!value(args.band)) return "--band needs a band key"; }
        else if (option == "--memory") { if (!value(args.memoryFile)) return "--memory needs a file"; }
        else if (option == "--edition") { if (!value(args.edition)) return "--edition needs a key"; }
        else if (option == "--save") { if (!value(args.saveFile)) return "--save needs a file"; }
        else if (option == "--link") { if (!value(args.link)) return "--link needs a path"; }
        else if (option == "--frames") { if (!value(args.framesFile)) return "--frames needs a file"; }
        else if (option == "--state") { if (!value(args.stateFile)) return "--state needs a file"; }
        else if (option == "--pace-until") { if (!value(args.pty.paceUntilFile)) return "--pace-until needs a file"; }
        else if (option == "--save-each") args.saveEach = true;
        else if (option == "--demo") args.demo = true;
        else if (option == "--echo") args.radio.echo = true;
        else if (option == "--pace") {
            // A word after --pace is its window unless it starts with '-': "--pace 0120-0140" sets
            // a window, "--pace --log" sets none, and "--pace foo" is an error.
            args.pty.pace = true;
            // The window is optional: a following word that is no option is it.
            if (i + 1 < argc && argv[i + 1].rfind("-", 0) != 0 && !ParsePaceWindow(argv[++i], args.pty))
                return "--pace takes an optional window FIRST-LAST, e.g. 0120-0140 or W0100-03D0";
        } else if (option == "--nak-writes") args.radio.nakWrites = true;
        else if (option == "--unknown-id") args.radio.unknownIdentification = true;
        else if (option == "--silent") args.radio.silent = true;
        else if (option == "--log") args.log = true;
        else if (option == "--ignore") {
            // Each compound option reads its value into `text` and parses it in one condition, so
            // a missing value and bad text give the same message.
            if (!value(text) || !ParseIgnore(text, args.radio)) return "--ignore needs ADDR:N, e.g. 0130:2";
        } else if (option == "--ignore-step") {
            if (!value(text) || !ParseIgnoreStep(text, args.radio))
                return "--ignore-step needs STEP:N, e.g. block-ack:3";
        } else if (option == "--stray-byte") {
            if (!value(text) || !ParseAddress(text, args.radio.strayByteAfterAckOf))
                return "--stray-byte needs a hex address, e.g. 0130";
        } else if (option == "--stray-after") {
            if (!value(text) || !ParseAddress(text, args.radio.strayByteAfterAnswerTo))
                return "--stray-after needs a hex address, e.g. 0130";
        } else if (option == "--late-write-ack") {
            if (!value(text) || !ParseLateWriteAck(text, args.radio))
                return "--late-write-ack needs ADDR:MS:AGAIN, e.g. 0130:300:190";
        } else if (option == "--late-step") {
            if (!value(text) || !ParseLateStep(text, args.radio))
                return "--late-step needs STEP:MS:N, e.g. program:350:1";
        } else if (option == "--stray-before") {
            if (!value(text) || !ParseStrayBefore(text, args.radio))
                return "--stray-before needs WHAT:N, e.g. ack-0130:3 or identify-ack:1";
        } else if (option == "--late-ack") {
            if (!value(text) || !ParseLateAck(text, args.radio)) return "--late-ack needs MS:N, e.g. 400:3";
        } else if (option == "--hang-up") {
            // BlockKind moves an optional 'R' or 'W' into hangUpCommand before the address goes
            // into hangUpAtAddress.
            if (!value(text) || !ParseAddress(BlockKind(text, args.radio.hangUpCommand), args.radio.hangUpAtAddress))
                return "--hang-up needs a hex address, e.g. 0200 or W0200";
        } else if (option == "--forget-write") {
            if (!value(text) || !ParseAddress(text, args.radio.forgetWriteAt))
                return "--forget-write needs a hex address, e.g. 0130";
        } else return "unknown option " + option;
    }
    // These checks run after every call, so for a group they judge the merged options: a common
    // --demo with a group's --band 400 fails as "radio K: --demo goes with neither --memory nor
    // --band".
    if (!args.band.empty() && !nvc::FindBand(args.band)) return "unknown band " + args.band;
    // The edition is always checked, as ParseProgramArguments sets the built edition before any
    // option can replace it.
    if (!nvc::FindEdition(args.edition)) return "unknown edition " + args.edition;
    if (args.saveEach && args.saveFile.empty()) return "--save-each needs --save FILE";
    if (!args.pty.paceUntilFile.empty() && !args.pty.pace) return "--pace-until goes with --pace";
    if (args.demo && (!args.memoryFile.empty() || !args.band.empty())) return "--demo goes with neither --memory nor --band";
    return {};
}

// Splits off --count N and the --radio K groups: the options for every radio, and those of each K.
std::string SplitGroups(const std::vector<std::string>& args, int& count, std::vector<std::string>& common,
                        std::map<int, std::vector<std::string>>& groups) {
    // Words before the first --radio are common; after --radio K they go to group K until the next
    // --radio. --count and its number are dropped wherever they stand.
    std::vector<std::string>* target = &common;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--count" || args[i] == "--radio") {
            int number = 0;
            // "--radio 0", "--count 65" or a missing or non-decimal number is an error.
            if (i + 1 >= args.size() || !ParseCount(args[i + 1], number) || number < 1 || number > kMostRadios)
                return args[i] + " needs a number from 1 to " + std::to_string(kMostRadios);
            ++i;
            // A repeated --count keeps the last number, and a repeated --radio K adds to the same
            // group K.
            if (args[i - 1] == "--count") count = number;
            else target = &groups[number];
            continue;
        }
        target->push_back(args[i]);
    }
    return {};
}

// With several radios a path given for all of them gets the radio's number appended.
void NumberPaths(RadioArguments& radio, const RadioArguments& common, int number) {
    // Member pointers let one rule cover --link, --save, --frames and --state.
    for (auto member : {&RadioArguments::link, &RadioArguments::saveFile, &RadioArguments::framesFile,
                        &RadioArguments::stateFile}) {
        std::string& path = radio.*member;
        // Only a path equal to the common one is numbered: with --count 3 and --link /tmp/r the
        // links become /tmp/r1, /tmp/r2 and /tmp/r3, while a radio that gave a different path of
        // its own keeps it.
        if (!path.empty() && path == common.*member) path += std::to_string(number);
    }
}

}  // namespace

std::string ParseProgramArguments(const std::vector<std::string>& args, ProgramArguments& program) {
    int count = 1;
    std::vector<std::string> commonArgs;
    std::map<int, std::vector<std::string>> groups;
    if (std::string error = SplitGroups(args, count, commonArgs, groups); !error.empty()) return error;
    // The map is ordered, so its last key is the highest radio named; --count 2 --radio 3 is an
    // error.
    if (!groups.empty() && groups.rbegin()->first > count) return "--radio names a radio beyond --count";
    RadioArguments common;
    // Set before parsing so that --edition can replace it and the edition check always has a key.
    common.edition = kBuiltEditionKey;
    if (std::string error = ParseOne(commonArgs, common, program.help); !error.empty()) return error;
    // Rebuilt from scratch, so after success it holds exactly `count` radios.
    program.radios.clear();
    for (int number = 1; number <= count; ++number) {
        // Each radio starts from a copy of the common options; only its own group, if any, is
        // parsed on top.
        RadioArguments radio = common;
        if (auto group = groups.find(number); group != groups.end()) {
            if (std::string error = ParseOne(group->second, radio, program.help); !error.empty())
                return "radio " + std::to_string(number) + ": " + error;
        }
        // With a single radio the paths stay as given.
        if (count > 1) NumberPaths(radio, common, number);
        program.radios.push_back(std::move(radio));
    }
    return {};
}

}  // namespace nvc::sim
