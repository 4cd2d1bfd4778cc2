#pragma once
// Helpers of the end-to-end tests, which run the real executable and read what it leaves: files,
// scene dumps (path -> element) and the texts and flags of dumped elements.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace endtoend {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

inline std::map<std::string, nlohmann::json> ReadDump(const fs::path& file) {
    std::map<std::string, nlohmann::json> elements;
    const auto doc = nlohmann::json::parse(ReadFile(file));
    for (const auto& e : doc.at("elements")) {
        elements[e.at("path").get<std::string>()] = e;
    }
    return elements;
}

inline std::string TextOf(const std::map<std::string, nlohmann::json>& dump,
                          const std::string& path) {
    const auto it = dump.find(path);
    return it == dump.end() ? "<no element " + path + ">" : it->second.value("text", "");
}

inline bool Shown(const std::map<std::string, nlohmann::json>& dump, const std::string& path) {
    const auto it = dump.find(path);
    return it != dump.end() && it->second.value("shown", false);
}

// Runs the real executable with `arguments` (shell words), its output into dir/out.txt; the exit
// status as std::system gives it.
inline int RunSelvanor(const fs::path& dir, const std::string& arguments) {
    const std::string command = std::string("'") + SELVANOR_EXECUTABLE + "' " + arguments + " >'" +
                                (dir / "out.txt").string() + "' 2>&1";
    return std::system(command.c_str());
}

} // namespace endtoend
