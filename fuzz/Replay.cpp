// Runs a fuzz target without libFuzzer, for the tests (any compiler, under the sanitizers of the
// build): every file of the given folders first (the seeds and the kept regression inputs), then
// simple mutations of them (byte changes, cuts, copies, dictionary words, splices) until the time
// is up. A crash or an abort leaves the input that caused it in ./replay-crash-<target>.
//
//   replay_<target> [--seconds S] [--dict FILE]... [--seed N] DIR_OR_FILE...

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

// Defined by the fuzz target this is linked with. C linkage keeps the name unmangled, as
// libFuzzer's convention requires.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

#ifndef SELVANOR_FUZZ_TARGET
#define SELVANOR_FUZZ_TARGET "target"
#endif

namespace {

namespace fs = std::filesystem;
using Input = std::vector<std::uint8_t>;

// Limits mutated inputs only. Files from the command line run at their full length.
constexpr std::size_t MaxLength = 16384;

// The input being run, kept where a dying process can still write it out.
const Input* current = nullptr;
// A fixed array filled before the handlers are installed, so a dying process need not allocate or
// build a name.
char crashFile[256];

// Called from a signal handler or the sanitizer's death callback, so it keeps to plain system
// calls and avoids streams and allocation. With no input running it writes nothing.
void WriteCurrent() {
    if (current == nullptr) {
        return;
    }
    const int fd = ::open(crashFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        const ssize_t ignored = ::write(fd, current->data(), current->size());
        (void)ignored;
        ::close(fd);
    }
    const char note[] = "replay: the input that failed is in ./";
    // Descriptor 2 is standard error. The size less one leaves out the terminating zero.
    const ssize_t a = ::write(2, note, sizeof note - 1);
    const ssize_t b = ::write(2, crashFile, std::strlen(crashFile));
    const ssize_t c = ::write(2, "\n", 1);
    (void)a, (void)b, (void)c;
}

// Restoring the default action and raising the signal again lets the process die of the original
// signal, so the caller still sees the failure in its exit status.
extern "C" void OnFatalSignal(int signal) {
    WriteCurrent();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Sanitizer reports end through this callback when the runtime has it.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizers' own name
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

// The pointer is set only while the target runs, so a crash elsewhere blames no input. An
// exception that escapes the target ends in abort with the pointer still set, and the input is
// saved.
void Run(const Input& input) {
    current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    current = nullptr;
}

// A file that can't be opened reads as an empty input.
Input ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Words of a libFuzzer dictionary: lines of "text" with \\, \" and \xNN escapes.
std::vector<Input> ReadDictionary(const fs::path& file) {
    std::vector<Input> words;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Takes the text between the first and last quote, so a name before it, as in key="abc",
        // is dropped. With a single quote both searches find the same position, and the line is
        // skipped.
        const auto open = line.find('"');
        const auto close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) {
            continue;
        }
        Input word;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close) {
                // For \x41, i stands on the backslash and the digits at i + 2 and i + 3, giving
                // byte 65. Adding 3, plus the loop's own step, moves past the escape. Both digits
                // must lie before the closing quote.
                if (line[i + 1] == 'x' && i + 3 < close) {
                    word.push_back(static_cast<std::uint8_t>(
                        std::strtoul(line.substr(i + 2, 2).c_str(), nullptr, 16)));
                    i += 3;
                } else {
                    word.push_back(static_cast<std::uint8_t>(line[++i]));
                }
            } else {
                word.push_back(static_cast<std::uint8_t>(line[i]));
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Copies a random pool entry and applies one to four random changes. The pool must not be empty;
// main ensures that by adding the empty input. The same pool, words and generator state give the
// same result.
Input Mutate(const std::vector<Input>& pool, const std::vector<Input>& words, std::mt19937& rng) {
    // Yields 0 to n - 1. Zero is handled apart because n - 1 would wrap around to the largest
    // size.
    auto pick = [&](std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    Input out = pool[pick(pool.size())];
    const int changes = 1 + static_cast<int>(pick(4));
    for (int i = 0; i < changes; ++i) {
        // May equal the size, meaning the end: valid for insertion, but changing a byte has to
        // clamp it.
        const std::size_t at = pick(out.size() + 1);
        switch (pick(7)) {
        case 0: // one byte changed
            if (!out.empty()) {
                out[std::min(at, out.size() - 1)] = static_cast<std::uint8_t>(pick(256));
            }
            break;
        case 1: // a byte inserted
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(at),
                       static_cast<std::uint8_t>(pick(256)));
            break;
        case 2: { // a stretch cut out
            // The cut stops at the end: with 10 bytes, at 8 and a drawn length of 6, only 2 are
            // removed. At the very end the length is 0 and nothing changes.
            const std::size_t length =
                std::min(out.size() - std::min(at, out.size()), pick(16) + 1);
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(std::min(at, out.size())),
                      out.begin() + static_cast<std::ptrdiff_t>(std::min(at + length, out.size())));
            break;
        }
        case 3: { // a stretch repeated
            if (out.empty()) {
                break;
            }
            const std::size_t from = pick(out.size());
            const std::size_t length = std::min(out.size() - from, pick(32) + 1);
            // Copied first, because a vector can't insert a range of its own elements.
            const Input copy(out.begin() + static_cast<std::ptrdiff_t>(from),
                             out.begin() + static_cast<std::ptrdiff_t>(from + length));
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), copy.begin(), copy.end());
            break;
        }
        case 4: // a dictionary word
            if (!words.empty()) {
                const Input& word = words[pick(words.size())];
                out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), word.begin(), word.end());
            }
            break;
        case 5: { // spliced with another input
            const Input& other = pool[pick(pool.size())];
            const std::size_t from = pick(other.size() + 1);
            // Keeps the head up to the chosen position and appends the other entry's tail. Either
            // part may be empty.
            out.resize(std::min(at, out.size()));
            out.insert(out.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
            break;
        }
        default: // a digit made large, for numbers
            // Eighteen nines overflow 32 bits but still fit a signed 64-bit integer; next to
            // existing digits the number grows further.
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), 18, '9');
            break;
        }
    }
    // Applied once after all changes, so an input may exceed the limit in between.
    if (out.size() > MaxLength) {
        out.resize(MaxLength);
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 0;
    unsigned seed = 1;
    std::vector<Input> pool, words;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--dict" && i + 1 < argc) {
            auto more = ReadDictionary(argv[++i]);
            words.insert(words.end(), more.begin(), more.end());
        } else {
            // Anything that is not a recognised option with its value is taken as a path; what is
            // neither a folder nor a regular file is skipped. Folders are not searched
            // recursively.
            std::error_code ec;
            if (fs::is_directory(arg, ec)) {
                std::vector<fs::path> files;
                for (const auto& e : fs::directory_iterator(arg, ec)) {
                    if (e.is_regular_file(ec)) {
                        files.push_back(e.path());
                    }
                }
                // Directory order is unspecified. Sorting keeps pool positions stable, so a seed
                // picks the same files on each run.
                std::sort(files.begin(), files.end());
                for (const auto& f : files) {
                    pool.push_back(ReadFile(f));
                }
            } else if (fs::is_regular_file(arg, ec)) {
                pool.push_back(ReadFile(arg));
            }
        }
    }
    // Must come before the handlers are installed, since they open the file by this name.
    std::snprintf(crashFile, sizeof crashFile, "replay-crash-%s", SELVANOR_FUZZ_TARGET);
    std::signal(SIGABRT, OnFatalSignal);
    std::signal(SIGSEGV, OnFatalSignal);
    std::signal(SIGFPE, OnFatalSignal);
    // The symbol is weak, so its address is null when no sanitizer runtime provides it.
    if (__sanitizer_set_death_callback != nullptr) {
        __sanitizer_set_death_callback(WriteCurrent);
    }

    pool.emplace_back(); // the empty input
    for (const Input& input : pool) {
        Run(input);
    }
    std::mt19937 rng(seed);
    long mutations = 0;
    // With the default of 0 seconds the deadline has already passed, so only the kept inputs run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // The clock is read once per 64 inputs, so a run can overshoot the deadline by the rest of
        // a batch.
        for (int i = 0; i < 64; ++i, ++mutations) {
            Run(Mutate(pool, words, rng));
        }
    }
    // Reached only when no input ended the process. The pool count includes the added empty input.
    std::cout << "replay " << SELVANOR_FUZZ_TARGET << ": " << pool.size() << " kept inputs, "
              << mutations << " mutations, no failure\n";
    return 0;
}
