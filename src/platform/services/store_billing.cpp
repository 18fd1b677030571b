/*
 * Carries a purchase from request to acknowledged ledger entry, with the answers queued through
 * Later and run at the end of Update. InitiatePurchase notes the product in buying_, then takes a
 * scripted step or opens the dialog; Answer turns either into Fail, or into a ledger entry
 * followed by Deliver. An entry leaves the ledger only when processPurchase returns true and the
 * delivery may be acknowledged; until then a successful Initialize delivers it again. SetDataDir
 * has to run before the first Get, because the ledger is read there, once.
 */
#include "platform/services/store_billing.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <random>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/json_limits.h"
#include "platform/log.h"
#include "platform/ui/ui_canvas.h"

namespace vx {

VX_REGISTER_COMPONENT(StoreBilling)

namespace {
constexpr float kW = 1280, kH = 720;
// Centred in the 1280x720 reference area: 340 + 600 + 340 = 1280 across and 190 + 340 + 190 = 720
// down. Drawing and hit testing share the button positions, so moving one moves both.
constexpr Vec2 kCardPos{340, 190}, kCardSize{600, 340};
constexpr Vec2 kButtonSize{220, 76};
constexpr Vec2 kCancelPos{400, 420}, kBuyPos{660, 420};
const Color kDim{0.05f, 0.03f, 0.12f, 0.8f};
const Color kCard{1.f, 0.965f, 0.886f, 1};
const Color kEdge{0.43f, 0.29f, 0.15f, 1};
const Color kInk{0.23f, 0.16f, 0.35f, 1};
const Color kBuy{0.3f, 0.765f, 0.353f, 1};
const Color kCancel{0.72f, 0.7f, 0.77f, 1};
const Color kRing{1.f, 0.82f, 0.25f, 1};
const Color kWhite{1, 1, 1, 1};

// What the stand-in keeps for its engine.
struct StoreState {
  // Script and directory sit here rather than in the component, so they can be set before Get
  // creates it.
  StoreScript script;
  std::string dir;
  Ref<StoreBilling> instance;
};
StoreState& State() { return Engine::Current().State<StoreState>(); }

// These spellings are compared with the catalogue's "type" text, so they must match it exactly.
const char* ProductTypeName(StoreProductType t) {
  switch (t) {
    case StoreProductType::Consumable: return "consumable";
    case StoreProductType::NonConsumable: return "non-consumable";
    case StoreProductType::Subscription: return "subscription";
  }
  return "";
}
}  // namespace

// Works on a local script and moves it to out only at the end, so a bad entry leaves out
// untouched. Empty items are skipped: "bought,,failed:" gives two steps, the second with reason
// "Unknown".
bool ParseStoreScript(const std::string& text, StoreScript& out, std::string& error) {
  StoreScript s;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(start, end - start);
    start = end + 1;
    if (item.empty()) {
      if (end == text.size()) break;
      continue;
    }
    std::string word = item, reason;
    // Splits at the first colon only, so "failed:A:B" keeps the reason "A:B". Words other than
    // failed take no reason, and "bought:x" is rejected.
    if (size_t colon = item.find(':'); colon != std::string::npos) {
      word = item.substr(0, colon);
      reason = item.substr(colon + 1);
    }
    // A flag, not a queued step: its place in the list does not matter.
    if (word == "unavailable" && reason.empty()) s.unavailable = true;
    else if (word == "bought" && reason.empty()) s.purchases.push_back({StoreAnswer::Bought, ""});
    else if (word == "cancelled" && reason.empty()) s.purchases.push_back({StoreAnswer::Cancelled, "UserCancelled"});
    else if (word == "failed") s.purchases.push_back({StoreAnswer::Failed, reason.empty() ? "Unknown" : reason});
    else if (word == "twice" && reason.empty()) s.purchases.push_back({StoreAnswer::Twice, ""});
    else if (word == "unacknowledged" && reason.empty()) s.purchases.push_back({StoreAnswer::Unacknowledged, ""});
    else {
      error = "store script: unknown answer \"" + item +
              "\" (bought, cancelled, failed:REASON, twice, unacknowledged, unavailable)";
      return false;
    }
  }
  out = std::move(s);
  return true;
}

StoreBilling::StoreBilling() {
  screenSpace = true;
  // Over every interface, the scene-change cover, dialogs and the loading cover; only an ad and
  // the notices draw above it.
  sortingLayerName = "Overlay";
  sortingOrder = 45000000;
}

// The layer name from the constructor is only a starting value; the project's own overlay layer
// replaces it here.
void StoreBilling::Awake() { sortingLayerName = Engine::Current().project().OverlayLayer(); }

StoreBilling& StoreBilling::Get() {
  StoreState& s = State();
  if (StoreBilling* b = s.instance.Get()) return *b;
  Engine& e = Engine::Current();
  GameObject* o = e.CreateObject("[StoreBilling]");
  e.DontDestroyOnLoad(o);
  // The reference is stored before anything else runs, so later calls to Get find this component
  // instead of making a second one.
  s.instance.Reset(o->AddComponent<StoreBilling>());
  s.instance.Get()->ReadLedger();
  return *s.instance.Get();
}

bool StoreBilling::Exists() { return Engine::HasCurrent() && State().instance.Get() != nullptr; }
StoreScript& StoreBilling::script() { return State().script; }

void StoreBilling::SetDataDir(const std::string& dir) {
  if (dir.empty() && !Engine::HasCurrent()) return;
  State().dir = dir;
}

std::string StoreBilling::LedgerPath() {
  if (!Engine::HasCurrent() || State().dir.empty()) return "";
  return State().dir + "/store_ledger.json";
}

std::string StoreBilling::PlatformName() { return SDL_GetPlatform(); }

void StoreBilling::OnDestroy() {
  Engine::Current().input().PopModal(this);
  // Clears the shared reference only if it still points here, so destroying another instance does
  // not unregister the current one.
  if (State().instance.Get() == this) State().instance.Reset();
}

// ---------------- ledger ----------------

void StoreBilling::ReadLedger() {
  // No directory or no file means a first run and starts empty without a warning.
  std::string path = LedgerPath();
  if (path.empty() || !std::filesystem::exists(path)) return;
  std::ifstream in(path);
  nlohmann::json doc;
  std::string error;
  if (!ParseJson(in, doc, error) || !doc.is_object()) {
    Log::Warning(path + ": not a store ledger (" + (error.empty() ? "not an object" : error) + "); starting empty");
    return;
  }
  // A missing key or a value that is not an array gives an empty list, and elements that are not
  // strings are dropped.
  auto strings = [&](const char* key) {
    std::vector<std::string> out;
    if (auto it = doc.find(key); it != doc.end() && it->is_array())
      for (auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
  };
  owned_ = strings("owned");
  if (auto it = doc.find("unacknowledged"); it != doc.end() && it->is_array())
    for (auto& v : *it)
      if (v.is_object() && v.value("product", "") != "" && v.value("transaction", "") != "")
        unacknowledged_.push_back({v["product"].get<std::string>(), v["transaction"].get<std::string>()});
  // Never below 1: a stored 0 or -5 becomes 1, and a missing counter keeps the member's default.
  if (auto it = doc.find("next"); it != doc.end() && it->is_number_integer()) nextTransaction_ = std::max(1L, it->get<long>());
}

void StoreBilling::WriteLedger() const {
  std::string path = LedgerPath();
  if (path.empty()) return;
  nlohmann::json doc{{"owned", owned_}, {"next", nextTransaction_}, {"unacknowledged", nlohmann::json::array()}};
  for (auto& p : unacknowledged_) doc["unacknowledged"].push_back({{"product", p.product}, {"transaction", p.transaction}});
  std::error_code ec;
  // The error_code form does not throw; if the folder could not be made, opening the temporary
  // file fails and that is what gets logged.
  std::filesystem::create_directories(State().dir, ec);
  // Written whole beside the old one, then moved over it: a cut-off write leaves the old ledger.
  std::string tmp = path + ".tmp";
  {
    // The inner scope closes the stream before the rename below, so the buffered text is handed to
    // the file first.
    std::ofstream out(tmp, std::ios::trunc);
    out << doc.dump(1) << '\n';
    if (!out) {
      Log::Warning("store: cannot write " + path);
      return;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) Log::Warning("store: cannot write " + path + ": " + ec.message());
}

std::string StoreBilling::NewTransactionId() {
  // Unique beyond this ledger too: the game keeps the ids it granted, and a lost ledger must not
  // hand out an id it already knows.
  static std::random_device entropy;
  // Two 32-bit values as eight hex digits each, plus the terminating zero: 8 + 8 + 1 = 17.
  char tag[17];
  std::snprintf(tag, sizeof tag, "%08x%08x", entropy(), entropy());
  // The raised counter reaches the disk only with the next WriteLedger, which Answer calls after
  // recording the purchase.
  return "LOCAL." + std::to_string(nextTransaction_++) + "." + tag;
}

// ---------------- initialisation ----------------

void StoreBilling::Initialize(const std::vector<Definition>& defs) {
  // The definitions are copied because the caller's vector may be gone when this runs. The script
  // is read at that time too, so a change made before the next Update still counts.
  Later([this, defs] {
    if (script().unavailable) {
      if (onInitializeFailed) onInitializeFailed("PurchasingUnavailable");
      return;
    }
    std::string path = Engine::Current().AssetPath("iap/products.json");
    std::ifstream in(path);
    nlohmann::json doc;
    std::string error;
    if (!in || !ParseJson(in, doc, error) || !doc.is_object() || !doc.contains("products") ||
        !doc["products"].is_array()) {
      Log::Error(path + ": no product catalogue (" + (error.empty() ? "missing or without \"products\"" : error) + ")");
      if (onInitializeFailed) onInitializeFailed("NoProductsAvailable");
      return;
    }
    // Starts over, so a repeated Initialize does not list products twice. Pointers obtained from
    // product() are invalid from here on.
    products_.clear();
    for (const Definition& d : defs) {
      const nlohmann::json* entry = nullptr;
      // The search does not stop at a match, so with duplicate ids the last entry wins.
      for (auto& p : doc["products"])
        if (p.is_object() && p.value("id", "") == d.id) entry = &p;
      if (!entry) {
        Log::Warning(path + ": product '" + d.id + "' is not in the catalogue; it cannot be bought");
        continue;
      }
      StoreProduct p;
      p.id = d.id;
      p.type = d.type;
      p.title = entry->value("title", d.id);
      p.priceText = entry->value("price", "");
      // A mismatch only warns; the type the game registered is the one used.
      if (entry->value("type", "") != ProductTypeName(d.type))
        Log::Warning(path + ": product '" + d.id + "' is listed as \"" + entry->value("type", "") + "\", registered as \"" +
                     ProductTypeName(d.type) + "\"");
      if (p.priceText.empty()) Log::Warning(path + ": product '" + d.id + "' has no \"price\"");
      // A product without a price stays listed, but InitiatePurchase answers it with
      // "ProductUnavailable".
      p.availableToPurchase = !p.priceText.empty();
      p.hasReceipt = std::find(owned_.begin(), owned_.end(), p.id) != owned_.end();
      products_.push_back(std::move(p));
    }
    if (products_.empty()) {
      if (onInitializeFailed) onInitializeFailed("NoProductsAvailable");
      return;
    }
    // Set before the callback, so the game may start a purchase from inside onInitialized.
    initialized_ = true;
    if (onInitialized) onInitialized();
    // Purchases the game never acknowledged come again, as a real store delivers them on start.
    auto again = unacknowledged_;
    // Walks a copy because Deliver erases acknowledged entries from unacknowledged_, which would
    // invalidate the loop's iterators.
    for (auto& p : again) Deliver(p.product, p.transaction, true);
  });
}

const StoreProduct* StoreBilling::product(const std::string& id) const {
  for (auto& p : products_)
    if (p.id == id) return &p;
  return nullptr;
}

// ---------------- purchases ----------------

void StoreBilling::InitiatePurchase(const std::string& id) {
  // Refusals go through Later as well, so onPurchaseFailed does not fire while the caller is still
  // inside this call.
  const StoreProduct* p = product(id);
  if (!initialized_ || !p || !p->availableToPurchase) {
    Later([this, id] { Fail(id, "ProductUnavailable"); });
    return;
  }
  if (!buying_.empty()) {
    Later([this, id] { Fail(id, "ExistingPurchasePending"); });
    return;
  }
  // Consumables may be bought repeatedly; the other types are refused once owned.
  if (p->type != StoreProductType::Consumable && p->hasReceipt) {
    Later([this, id] { Fail(id, "DuplicateTransaction"); });
    return;
  }
  // Stays set until Answer clears it, which is what blocks a second purchase meanwhile.
  buying_ = id;
  if (!script().purchases.empty()) {
    // Copied before pop_front, which destroys the element that front() refers to.
    StoreScriptStep step = script().purchases.front();
    script().purchases.pop_front();
    Later([this, step] { Answer(step); });
    return;
  }
  confirming_ = true;
  focus_ = 1;
  // Balanced by CloseDialog, or by OnDestroy if the component goes while the dialog is up.
  Engine::Current().input().PushModal(this);
}

void StoreBilling::CloseDialog() {
  confirming_ = false;
  Engine::Current().input().PopModal(this);
}

void StoreBilling::PressBuy() {
  // Once the dialog is closed a further press does nothing, so one dialog yields one answer.
  if (!confirming_) return;
  CloseDialog();
  Later([this] { Answer({StoreAnswer::Bought, ""}); });
}

void StoreBilling::PressCancel() {
  if (!confirming_) return;
  CloseDialog();
  Later([this] { Answer({StoreAnswer::Cancelled, "UserCancelled"}); });
}

void StoreBilling::Answer(const StoreScriptStep& step) {
  std::string id = buying_;
  if (id.empty()) return;
  switch (step.answer) {
    case StoreAnswer::Cancelled:
    case StoreAnswer::Failed:
      // Cleared before the callback, so the game can start another purchase from onPurchaseFailed.
      buying_.clear();
      Fail(id, step.reason);
      return;
    default: break;
  }
  buying_.clear();
  for (auto& p : products_)
    if (p.id == id && p.type != StoreProductType::Consumable) {
      p.hasReceipt = true;
      owned_.push_back(id);
    }
  std::string transaction = NewTransactionId();
  unacknowledged_.push_back({id, transaction});
  // Saved before the game hears of it: if the run ends during delivery, the ledger still holds the
  // transaction for the next start.
  WriteLedger();
  bool acknowledge = step.answer != StoreAnswer::Unacknowledged;
  Deliver(id, transaction, acknowledge);
  // Runs on the next Update. If the first delivery was acknowledged, the game sees the same id
  // again, but Deliver finds no entry and leaves the ledger alone.
  if (step.answer == StoreAnswer::Twice) Later([this, id, transaction] { Deliver(id, transaction, true); });
}

void StoreBilling::Deliver(const std::string& product, const std::string& transaction, bool acknowledge) {
  // Without a handler the purchase counts as not complete and stays pending.
  bool complete = processPurchase && processPurchase(product, transaction);
  if (!complete || !acknowledge) return;
  auto it = std::find_if(unacknowledged_.begin(), unacknowledged_.end(),
                         [&](const Pending& p) { return p.transaction == transaction; });
  if (it == unacknowledged_.end()) return;
  unacknowledged_.erase(it);
  WriteLedger();
}

void StoreBilling::Fail(const std::string& product, const std::string& reason) {
  if (onPurchaseFailed) onPurchaseFailed(product, reason);
}

// ---------------- the dialog ----------------

bool StoreBilling::InButton(Vec2 p, bool buy) {
  Vec2 at = buy ? kBuyPos : kCancelPos;
  // Edges count as inside. Buy covers x 660 to 880 and Cancel x 400 to 620, both y 420 to 496, so
  // they cannot both match.
  return p.x >= at.x && p.x <= at.x + kButtonSize.x && p.y >= at.y && p.y <= at.y + kButtonSize.y;
}

void StoreBilling::Update() {
  if (confirming_) {
    Input& in = Engine::Current().input();
    if (in.GetButtonDownFor(this, "Left")) focus_ = 0;
    if (in.GetButtonDownFor(this, "Right")) focus_ = 1;
    // Back wins when both buttons go down in the same frame.
    if (in.GetButtonDownFor(this, "Back")) PressCancel();
    else if (in.GetButtonDownFor(this, "Submit")) focus_ == 1 ? PressBuy() : PressCancel();
    for (const Input::Pointer& ptr : in.PointersFor(this)) {
      // Checked for each pointer, since a key or an earlier pointer may have closed the dialog in
      // this same pass.
      if (!confirming_ || !ptr.released) continue;
      Vec2 pos = UICanvas::WindowToReference(ptr.position);
      if (InButton(pos, true)) PressBuy();
      else if (InButton(pos, false)) PressCancel();
    }
  }
  if (later_.empty()) return;
  // Taken out before running, because a callback may call Later and grow later_ during the loop.
  // Those additions wait for the next Update, while a button pressed above is answered in this
  // one.
  auto due = std::move(later_);
  later_.clear();
  for (auto& fn : due) fn();
}

void StoreBilling::Draw(Canvas& c) {
  if (!confirming_) return;
  const StoreProduct* p = product(buying_);
  c.ScreenFillRect({0, 0}, {kW, kH}, kDim);
  // Shows as a border of 4 at the left, right and top and 10 at the bottom: 190 - 4 + 340 + 14 =
  // 540, against the card's 530.
  c.ScreenFillRoundedRect(kCardPos - Vec2{4, 4}, kCardSize + Vec2{8, 14}, 34, kEdge);
  c.ScreenFillRoundedRect(kCardPos, kCardSize, 30, kCard);
  c.ScreenDrawText("Confirm purchase", {kW / 2, kCardPos.y + 50}, 40, kInk);
  // Falls back to the id if the product is no longer listed.
  c.ScreenDrawText(p ? p->title : buying_, {kW / 2, kCardPos.y + 115}, 32, kInk);
  std::string price = p ? p->priceText : "";
  if (p && p->type == StoreProductType::Subscription) price += " a week";
  c.ScreenDrawText(price, {kW / 2, kCardPos.y + 170}, 44, Color{0.85f, 0.35f, 0.1f, 1});
  auto button = [&](Vec2 at, const char* label, Color fill, bool focused) {
    if (focused) c.ScreenFillRoundedRect(at - Vec2{6, 6}, kButtonSize + Vec2{12, 12}, 34, kRing);
    // A darker copy 6 lower, of which only the bottom lip remains visible under the button.
    c.ScreenFillRoundedRect(at + Vec2{0, 6}, kButtonSize, 30, Color{fill.r * 0.6f, fill.g * 0.6f, fill.b * 0.6f, 1});
    c.ScreenFillRoundedRect(at, kButtonSize, 30, fill);
    c.ScreenDrawText(label, at + kButtonSize * 0.5f, 34, kWhite);
  };
  button(kCancelPos, "Cancel", kCancel, focus_ == 0);
  button(kBuyPos, "Buy", kBuy, focus_ == 1);
  c.ScreenDrawText("Local test store: nothing is charged", {kW / 2, kCardPos.y + kCardSize.y - 22}, 20, kInk);
}

}  // namespace vx
