// Reading a JSON document from a file or a remote answer with limits on how large it is and how
// deep it nests, so a broken or hostile one costs a log line instead of the stack or the memory.
#pragma once
#include <istream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vx {

constexpr int kMaxJsonDepth = 64;                  // our deepest shipped file nests about 12
constexpr size_t kMaxJsonBytes = 16 * 1024 * 1024;  // our largest shipped file is about 100 KB

// Parses text into out; false with a one-line reason when it is not JSON, is larger than
// kMaxJsonBytes or nests deeper than kMaxJsonDepth.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);
// The same for a whole stream (a file).
bool ParseJson(std::istream& in, nlohmann::json& out, std::string& error);

}  // namespace vx
