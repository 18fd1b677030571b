/*
 * Turns remote-setting records into JSON text and back. Both directions hand a visitor to the
 * record's own Visit: Writer copies each member into an object, while Reader looks each one up,
 * checks its type and any range, and stores it only when it passes. FromJson rejects a whole
 * document only when it is not a JSON object; a bad member costs just that member.
 */
#include "services/remote_records.h"
#include "platform/json_limits.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace RemoteJson {

namespace {

using nlohmann::json;

struct Writer {
  json& out;
  template <class T>
  void operator()(const char* name, const T& value) {
    out[name] = value;
  }
  template <class T>
  void operator()(const char* name, const T& value, double, double) {
    out[name] = value;
  }
};

template <class T>
bool InRange(const T& v, double lo, double hi) {
  return double(v) >= lo && double(v) <= hi;
}
template <class T>
bool InRange(const std::vector<T>& v, double lo, double hi) {
  for (const T& x : v)
    if (!InRange(x, lo, hi)) return false;
  return true;
}

// %g keeps six significant digits, so a limit of 10000000 appears as 1e+07 in the warning.
std::string Number(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}

bool Read(const json& j, bool& v) {
  if (!j.is_boolean()) return false;
  v = j.get<bool>();
  return true;
}
bool Read(const json& j, int& v) {
  if (!j.is_number_integer()) return false;
  // Tested as unsigned first: 18446744073709551615 converted to long long would turn into -1 and
  // slip through the check below.
  if (j.is_number_unsigned() && j.get<unsigned long long>() > uint64_t(INT32_MAX)) return false;
  auto n = j.get<long long>();
  if (n < INT32_MIN || n > INT32_MAX) return false;
  v = int(n);
  return true;
}
bool Read(const json& j, float& v) {
  if (!j.is_number()) return false;
  // A number no float holds is as wrong as a string.
  double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
  v = float(d);
  return true;
}
bool Read(const json& j, std::string& v) {
  if (!j.is_string()) return false;
  v = j.get<std::string>();
  return true;
}
template <class T>
bool Read(const json& j, std::vector<T>& v) {
  if (!j.is_array()) return false;
  // Filled aside so that a bad entry leaves v as it was, not half replaced.
  std::vector<T> items(j.size());
  for (size_t i = 0; i < j.size(); ++i)
    if (!Read(j[i], items[i])) return false;
  v = std::move(items);
  return true;
}

struct Reader {
  const json& in;
  const std::string& key;
  template <class T>
  void operator()(const char* name, T& value) {
    auto it = in.find(name);
    if (it == in.end()) return;
    if (!Read(*it, value))
      vx::Log::Warning("remote config key '" + key + "': member '" + name + "' has the wrong type; keeping its default");
  }
  template <class T>
  void operator()(const char* name, T& value, double lo, double hi) {
    auto it = in.find(name);
    if (it == in.end()) return;
    // Read into a copy, because the type may be right and the range wrong: LevelShowInter sent as
    // 51 keeps its 2.
    T read = value;
    if (!Read(*it, read)) {
      vx::Log::Warning("remote config key '" + key + "': member '" + name + "' has the wrong type; keeping its default");
      return;
    }
    if (!InRange(read, lo, hi)) {
      vx::Log::Warning("remote config key '" + key + "': member '" + name + "' is outside " + Number(lo) + " to " +
                       Number(hi) + "; keeping its default");
      return;
    }
    value = std::move(read);
  }
};

}  // namespace

template <class R>
std::string ToJson(const R& record) {
  json out = json::object();
  Writer w{out};
  // Visit is not const because Reader writes through it; Writer only reads, so the record stays
  // unchanged.
  const_cast<R&>(record).Visit(w);
  return out.dump();
}

template <class R>
bool FromJson(const std::string& text, R& out, const std::string& key, std::string& error) {
  json in;
  if (std::string why; !vx::ParseJson(text, in, why)) {
    error = "not valid JSON (" + why + ")";
    return false;
  }
  if (!in.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // Starts from the defaults, so a member absent from the text gets its default and not the value
  // out held before.
  R fresh;
  Reader r{in, key};
  fresh.Visit(r);
  out = std::move(fresh);
  return true;
}

// The template bodies are visible only here, so a new record type needs its own line below or its
// callers fail to link.
#define VX_REMOTE_RECORD(R)                                   \
  template std::string ToJson<R>(const R&);                   \
  template bool FromJson<R>(const std::string&, R&, const std::string&, std::string&);
VX_REMOTE_RECORD(GameRemote)
VX_REMOTE_RECORD(SkinShopRemote)
VX_REMOTE_RECORD(LevelRemote)
VX_REMOTE_RECORD(LevelConfigRemote)
VX_REMOTE_RECORD(BannerConfig)
VX_REMOTE_RECORD(ApiInfor)
#undef VX_REMOTE_RECORD

}  // namespace RemoteJson
