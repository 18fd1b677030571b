// Purchases through the shipped home store: every product grants its contents once, however often
// the store delivers its transaction; failures grant nothing; the local store's dialog takes every
// device and nothing below it; removing ads holds after a restart.
#include <gtest/gtest.h>

#include <functional>

#include "core/game_config.h"
#include "meta/home_fixture.h"
#include "platform/log.h"
#include "platform/render/render_system.h"
#include "platform/services/store_billing.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "services/buy_iap.h"
#include "services/dialog.h"
#include "services/iap_manager.h"
#include "services/toast_mgr.h"
#include "support/frame_shot.h"

namespace {

// Drives the home scene with clicks, keys and taps, then checks what a purchase leaves in the
// wallet, settings, analytics, log and screen. StartStore builds the API and opens the store
// panel; Buy clicks a card, and the answer comes from vx::StoreBilling::script(), or from the
// confirmation dialog when nothing is scripted. Purchase answers must be scripted before Buy, and
// an unavailable store or a damaged ledger set up before StartStore. Settings, ledger and
// analytics share one folder, so Restart can replace the engine and keep the data. The tables
// kProducts, kFailures and kHands feed the parameterised suites.
const std::string kStore = "Canvas/StorePanel/Window/";

class Purchases : public HomeFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first because UseDisk needs dir.
    HomeFixture::SetUp();
    UseDisk();
    log_ = std::make_unique<vx::LogCapture>();
  }
  void TearDown() override {
    log_.reset();
    HomeFixture::TearDown();
  }
  // A store on disk and the store's ledger beside it, as the program has them.
  void UseDisk() {
    vx::SettingsStore::Install(vx::SettingsStore::OpenSqlite(dir.string()));
    vx::StoreBilling::SetDataDir(dir.string());
    vx::AdNetwork::script().loadSeconds = 0.f;
    vx::AnalyticsSink::SetDataDir(dir.string());
  }
  // Home with banners and interstitials on, and the store open.
  void StartStore() {
    // The callback fills the fields before the API's first frame, so the ads are already
    // configured when the settings are applied.
    api = MakeApi([](API& a) {
      auto& i = a.AndroidApiInfor;
      i.IsUseReward = i.IsUseBanner = i.IsUseInterstitial = true;
      i.RewardId = "reward-1";
      i.BannerId = "banner-1";
      i.InterstitialId = "inter-1";
      i.TimeLoading = 0.2f;
      a.bannerConfigDF.useBanner = a.bannerConfigDF.inUIBanner = true;
    });
    RunUntilApplied(api);
    Run(0.6f);
    // An ASSERT macro needs a function returning void, and a failure leaves only this helper, not
    // the test that called it.
    ASSERT_TRUE(engine->LoadSceneNow("Home"));
    Run(0.6f);
    Click("Canvas/TopBar/Coins/Plus");
    Run(0.1f);
    ASSERT_TRUE(Shown("Canvas/StorePanel"));
  }
  // The game quits and starts again on the same data folder.
  void Restart() {
    // The order matters: the old engine is gone before the new one is made, and UseDisk comes
    // after it because an engine starts with a settings store of its own. The new capture makes
    // every log count start from zero. Call StartStore next, since it sets api for the new engine.
    log_.reset();
    engine.reset();
    engine = std::make_unique<vx::Engine>();
    vx::Log::SetQuiet(true);
    UseDisk();
    log_ = std::make_unique<vx::LogCapture>();
  }
  // Counts Info entries only; warnings have to be counted through log_ directly.
  int Logged(const std::string& text) { return log_->Count(vx::LogLevel::Info, text); }
  // With a scripted answer the purchase is over when this returns. Without one the confirmation
  // dialog is still open and waits for input.
  void Buy(const std::string& card) {
    Click(kStore + card + "/Buy");
    Run(0.3f);
  }
  // The flag starts true, so a callback that never runs counts as a failure: ShowFull has to
  // answer false, and the banner has to be hidden as well.
  bool AdsOff() {
    bool shown = true;
    api->ShowFull([&](bool ok) { shown = ok; });
    Run(0.5f);
    return !vx::AdNetwork::Get().bannerVisible() && !shown;
  }
  // Starts false, the reverse of AdsOff, so a reward callback that never runs is not taken for a
  // paid video.
  bool VideoStillPays() {
    bool paid = false;
    api->ShowReward([&](bool ok) { paid = ok; });
    WaitVideo();
    return paid;
  }

  std::unique_ptr<vx::LogCapture> log_;
};

struct Product {
  const char* name;
  const char* card;
  const char* id;
  const char* iapParam;  // the "IAP" event's parameter; nullptr: none is sent
  // Whether the "successfully purchase" toast is expected.
  bool notice;
  // Receives the balances read before the purchase, so a row states the exact difference.
  std::function<bool(float gold0, float hearts0)> granted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Product.
// Failures then print the row's name instead of its bytes.
void PrintTo(const Product& p, std::ostream* os) { *os << p.name; }

// True only if all the listed skins are unlocked; one locked skin is enough for false.
bool Skins(std::initializer_list<int> skins) {
  for (int s : skins)
    if (!GameConfig::IsUnlockedSkin(s)) return false;
  return true;
}

// The float balances are compared exactly, which works because whole numbers of this size have
// exact float values. Where a row names both gold and hearts, the one not sold must stay
// unchanged: AdsHearts adds 20 hearts and no gold.
const Product kProducts[] = {
    {"RemoveAds", "Ads", "com.vexlor.remove_ads", "Remove Ads", true,
     [](float g, float h) { return GameConfig::Gold() == g && GameConfig::Heart() == h; }},
    {"RemoveAdsAndCoins", "AdsCoins", "com.vexlor.removeads_and_coins", "Remove Ads And Coins", true,
     [](float g, float) { return GameConfig::Gold() == g + 100000; }},
    {"RemoveAdsAndHearts", "AdsHearts", "com.vexlor.removeads_and_hearts", nullptr, true,
     [](float g, float h) { return GameConfig::Heart() == h + 20 && GameConfig::Gold() == g; }},
    {"Special", "Special", "com.vexlor.special", "Special", true,
     [](float g, float) {
       // Skin 14 belongs to the subscription's list but not to this pack, so granting the wrong
       // set of skins fails here.
       return GameConfig::BuySpeacial() && Skins({17, 13}) && !GameConfig::IsUnlockedSkin(14) &&
              GameConfig::Gold() == g + 50000;
     }},
    {"Subscription", "Vip", "com.vexlor.subscription", "Subscription", false,
     [](float g, float) { return Skins({14, 17, 3, 13, 16}) && GameConfig::Gold() == g + 100000; }},
};

class EveryProduct : public Purchases, public ::testing::WithParamInterface<Product> {};

TEST_P(EveryProduct, GrantsItsContentsOnceEvenWhenTheStoreDeliversItTwice) {
  const Product& p = GetParam();
  StartStore();
  // Proves a banner was there to remove; otherwise the check after the purchase would pass without
  // any effect of the purchase.
  ASSERT_TRUE(vx::AdNetwork::Get().bannerVisible());
  float gold = GameConfig::Gold(), hearts = GameConfig::Heart();
  vx::StoreBilling::script().purchases = {{vx::StoreAnswer::Twice, ""}};
  Buy(p.card);

  // A double grant shows in the exact sum: AdsCoins starting from 0 must give 100000, while two
  // grants would give 200000. RemoveAds changes no balance, so for it the log counts below carry
  // the proof.
  EXPECT_TRUE(p.granted(gold, hearts));
  // The home screen's special-pack offer goes the moment the pack is bought.
  EXPECT_EQ(Shown("Canvas/HomePanel/SpecialPackButton"), std::string(p.name) != "Special");
  // Holds for each row, the special pack and the subscription included, although their names do
  // not mention ads.
  EXPECT_EQ(vx::SettingsStore::Current().GetInt("IsRemoveAds", 0), 1);
  EXPECT_FALSE(vx::AdNetwork::Get().bannerVisible());
  EXPECT_EQ(Logged("Purchasing product asychronously: '" + std::string(p.id) + "'"), 1);
  EXPECT_EQ(Logged("ProcessPurchase: PASS. Product: '" + std::string(p.id) + "'"), 1);
  EXPECT_EQ(Logged("was already granted"), 1);  // the second delivery
  EXPECT_EQ(CountLines(R"("event":"IAP")"), p.iapParam ? 1 : 0);
  if (p.iapParam) {
    // All three fragments must be on the same line, so a right parameter in one event and a right
    // level in another do not add up to a match.
    int n = 0;
    for (auto& l : AnalyticsLines())
      n += l.find(R"("event":"IAP")") != std::string::npos &&
           l.find(std::string(R"("param":")") + p.iapParam + "\"") != std::string::npos &&
           l.find(R"("value":"Level_2")") != std::string::npos;
    EXPECT_EQ(n, 1);
  }
  // For the subscription, notice is false, so this also fails if the success toast does appear.
  EXPECT_EQ(ToastMgr::Instance()->showing() && ToastMgr::Instance()->message() == "successfully purchase", p.notice);
  // The label's text and its visibility are checked separately, because a hidden label can hold
  // the right text.
  EXPECT_EQ(Text(kStore + p.card + "/Buy/Owned"), "OWNED");
  EXPECT_TRUE(Shown(kStore + p.card + "/Buy/Owned"));

  // Owned: a second tap is refused by the store and grants nothing more.
  float after = GameConfig::Gold();
  Buy(p.card);
  EXPECT_EQ(GameConfig::Gold(), after);
  EXPECT_EQ(Logged("PurchaseFailureReason: DuplicateTransaction"), 1);
}

// The row's name becomes part of the test name, so names must be unique within the table and
// contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Store, EveryProduct, ::testing::ValuesIn(kProducts),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Purchases, PricesComeFromTheStoreWithTheWeekAndTheSpecialPacksBeforePrice) {
  StartStore();
  EXPECT_EQ(Text(kStore + "Ads/Buy/Price"), "$2.99");
  EXPECT_EQ(Text(kStore + "AdsCoins/Buy/Price"), "$4.99");
  EXPECT_EQ(Text(kStore + "AdsHearts/Buy/Price"), "$3.99");
  EXPECT_EQ(Text(kStore + "Special/Buy/Price"), "$9.99");
  EXPECT_EQ(Text(kStore + "Special/Before/Price"), "$19.99");
  EXPECT_EQ(Text(kStore + "Vip/Buy/Price"), "$6.99/Week");
  // The fake special product is shown, never sold.
  auto* fake = Find(kStore + "Special/Before")->GetComponent<BuyIAP>();
  // Calls the handler directly, so the refusal has to come from BuyIAP itself and not from a
  // missing or covered button.
  fake->CLickBuy();
  Run(0.3f);
  // The fragment leaves out the product id, so an attempt to buy under whatever id would be
  // counted.
  EXPECT_EQ(Logged("Purchasing product"), 0);
}

struct Failure {
  const char* name;
  // Run before the store starts, which the unavailable case depends on.
  std::function<void()> script;
  const char* logged;
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class FailedPurchase : public Purchases, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailedPurchase, OnlyLogs) {
  // Must stay ahead of StartStore: a store made unavailable afterwards would already have been
  // initialised.
  GetParam().script();
  StartStore();
  float gold = GameConfig::Gold();
  Buy("AdsCoins");
  // A row does not say at which level its message is logged, so both are added up; the total must
  // still be exactly one.
  EXPECT_EQ(log_->Count(vx::LogLevel::Info, GetParam().logged) + log_->Count(vx::LogLevel::Warning, GetParam().logged),
            1);
  EXPECT_EQ(GameConfig::Gold(), gold);
  EXPECT_EQ(vx::SettingsStore::Current().GetInt("IsRemoveAds", 0), 0);
  EXPECT_TRUE(vx::AdNetwork::Get().bannerVisible());
  EXPECT_EQ(CountLines(R"("event":"IAP")"), 0);
  EXPECT_FALSE(ToastMgr::Instance()->showing() && ToastMgr::Instance()->message() == "successfully purchase");
}

// The reason given in the script comes back at the end of the logged message. The product id in
// these texts is that of the AdsCoins card, so it has to change together with the card bought in
// the test.
const Failure kFailures[] = {
    {"Cancelled", [] { vx::StoreBilling::script().purchases = {{vx::StoreAnswer::Cancelled, "UserCancelled"}}; },
     "OnPurchaseFailed: FAIL. Product: 'com.vexlor.removeads_and_coins', PurchaseFailureReason: UserCancelled"},
    {"Declined", [] { vx::StoreBilling::script().purchases = {{vx::StoreAnswer::Failed, "PaymentDeclined"}}; },
     "OnPurchaseFailed: FAIL. Product: 'com.vexlor.removeads_and_coins', PurchaseFailureReason: PaymentDeclined"},
    {"StoreNotInitialised", [] { vx::StoreBilling::script().unavailable = true; }, "BuyProductID FAIL. Not initialized."},
};

INSTANTIATE_TEST_SUITE_P(Store, FailedPurchase, ::testing::ValuesIn(kFailures),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Purchases, AStoreThatCannotStartShowsNoPricesAndSaysWhy) {
  // StartStore's own assertions still apply, so the panel has to open even when the store behind
  // it cannot start.
  vx::StoreBilling::script().unavailable = true;
  StartStore();
  EXPECT_EQ(log_->Count(vx::LogLevel::Warning, "OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"), 1);
  EXPECT_EQ(Text(kStore + "Ads/Buy/Price"), "");
  Click(kStore + "Restore");
  EXPECT_EQ(Logged("RestorePurchases FAIL. Not initialized."), 1);
}

TEST_F(Purchases, RestoreOnlySaysItIsNotSupportedHere) {
  StartStore();
  Click(kStore + "Restore");
  EXPECT_EQ(Logged("RestorePurchases FAIL. Not supported on this platform. Current = " +
                   vx::StoreBilling::PlatformName()),
            1);
  EXPECT_EQ(GameConfig::Gold(), 0.f);
}

// StartStore switches banners and interstitials on again after the restart, so only the purchase
// saved on disk can keep them off.
TEST_F(Purchases, RemovingAdsStopsBannersAndInterstitialsAtOnceAndAfterARestartButVideosStillPay) {
  StartStore();
  vx::StoreBilling::script().purchases = {{vx::StoreAnswer::Bought, ""}};
  Buy("AdsHearts");
  EXPECT_TRUE(AdsOff());
  EXPECT_TRUE(VideoStillPays());

  Restart();
  StartStore();
  EXPECT_TRUE(AdsOff());
  EXPECT_TRUE(VideoStillPays());
  EXPECT_EQ(Text(kStore + "AdsHearts/Buy/Owned"), "OWNED");
  EXPECT_TRUE(Shown(kStore + "AdsHearts/Buy/Owned"));
}

TEST_F(Purchases, ATransactionTheStoreNeverHeardAnsweredIsDeliveredAgainAtTheNextStartAndGrantedOnce) {
  StartStore();
  // The contents are granted at once, but the transaction stays open in the ledger, which is why
  // the next start delivers it again.
  vx::StoreBilling::script().purchases = {{vx::StoreAnswer::Unacknowledged, ""}};
  Buy("Special");
  EXPECT_EQ(GameConfig::Gold(), 50000.f);

  Restart();
  StartStore();
  // Counted in the capture that Restart created, so the one entry belongs to this start.
  EXPECT_EQ(Logged("was already granted"), 1);  // delivered again on start
  EXPECT_EQ(GameConfig::Gold(), 50000.f);
  EXPECT_TRUE(GameConfig::BuySpeacial());
  EXPECT_FALSE(Shown("Canvas/HomePanel/SpecialPackButton"));
  // Answered this time: the next start brings nothing.
  Restart();
  StartStore();
  EXPECT_EQ(Logged("was already granted"), 0);
  EXPECT_EQ(GameConfig::Gold(), 50000.f);
}

TEST_F(Purchases, TooFewCoinsToSkipALevelLeadsToTheHomeStore) {
  // StartStore is not used, because the way into the store panel from a level is what is being
  // tested.
  api = MakeApi();
  RunUntilApplied(api);
  ASSERT_TRUE(engine->LoadSceneNow("Level_1"));
  Run(2.5f);
  auto* hud = GamePlayCanvasController::Instance();
  vx::Transform* skip = hud->transform().Find("GamePanel/SkipButton");
  ASSERT_TRUE(skip);
  skip->gameObject().GetComponent<vx::UIButton>()->OnClick();
  ::Dialog* d = ::Dialog::Instance();
  ASSERT_TRUE(d && d->isOpen());
  EXPECT_EQ(d->messageText->GetComponent<vx::UIText>()->text, "You are out of Golds. Visit the Store for more");
  Press("Submit");  // the yes button, "STORE"
  Run(4.f);
  EXPECT_EQ(engine->activeSceneName(), "Home");
  EXPECT_TRUE(Shown("Canvas/StorePanel"));
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 0);  // nothing skipped
}

TEST_F(Purchases, ADamagedLedgerIsOneWarningAndTheStoreStillSells) {
  // The array is cut off in the middle, so the text does not parse as JSON. It is written before
  // StartStore so that the starting store meets it.
  WriteFile("store_ledger.json", "{\"owned\": [1, 2");
  StartStore();
  EXPECT_EQ(log_->Count(vx::LogLevel::Warning, (dir / "store_ledger.json").string() + ": not a store ledger"), 1);
  vx::StoreBilling::script().purchases = {{vx::StoreAnswer::Bought, ""}};
  Buy("AdsCoins");
  EXPECT_EQ(GameConfig::Gold(), 100000.f);
}

TEST_F(Purchases, ALostLedgerNeverMakesANewPurchaseLookAlreadyGranted) {
  StartStore();
  vx::StoreBilling::script().purchases = {{vx::StoreAnswer::Bought, ""}};
  Buy("AdsCoins");
  Restart();
  // Only the ledger goes; the settings, with the first purchase's gold and grants, stay in the
  // folder.
  std::filesystem::remove(dir / "store_ledger.json");
  StartStore();
  vx::StoreBilling::script().purchases = {{vx::StoreAnswer::Bought, ""}};
  Buy("Special");
  // 100000 from the first run plus 50000 from the special pack. Were the new purchase mistaken for
  // the old one, the gold would stay at 100000.
  EXPECT_EQ(GameConfig::Gold(), 150000.f);
  EXPECT_EQ(Logged("was already granted"), 0);
}

// ---------------- the local store's confirmation dialog ----------------

struct Hand {
  const char* name;
  // Takes the base class because StoreDialog is declared later, with Hand as its parameter type;
  // the actions cast down to reach Press and Run.
  std::function<void(Purchases&)> act;
  bool buys;
};

void PrintTo(const Hand& h, std::ostream* os) { *os << h.name; }

// The using declarations make the protected helpers public, so that Tap and the lambdas in kHands
// can call them from outside the class.
class StoreDialog : public Purchases, public ::testing::WithParamInterface<Hand> {
 public:
  using HomeFixture::Press;
  using HomeFixture::Run;
};

// Button centres of the dialog, in window pixels (the headless window is the reference size).
constexpr vx::Vec2 kBuyButton{770, 458}, kCancelButton{510, 458};

TEST_P(StoreDialog, AsksOnTopAndAnswersEveryDeviceWhileNothingBelowReacts) {
  StartStore();
  // No answer is scripted, so the store asks and the dialog stays open.
  Buy("Ads");
  auto& store = vx::StoreBilling::Get();
  ASSERT_TRUE(store.confirming());
  // Drawn over everything else of the frame but an ad and the notices, which never share it.
  auto order = engine->render().DrawOrder(true);
  auto at = std::find(order.begin(), order.end(), &store);
  ASSERT_NE(at, order.end());
  // Makes sure UI renderers really are drawn before the dialog; the loop below looks only at what
  // comes after it.
  EXPECT_GT(std::count_if(order.begin(), at, [](const vx::Renderer* r) { return r->sortingLayerName == "UI"; }), 0);
  for (auto it = at + 1; it != order.end(); ++it)
    EXPECT_TRUE((*it)->TypeName() == "vx.AdNetwork" || (*it)->TypeName() == "ToastView") << (*it)->TypeName();
  GetParam().act(*this);
  Run(0.3f);
  EXPECT_FALSE(store.confirming());
  // The two outcomes exclude each other: buying sets the flag and logs no cancellation, cancelling
  // leaves the flag at 0 and logs exactly one.
  EXPECT_EQ(vx::SettingsStore::Current().GetInt("IsRemoveAds", 0), GetParam().buys ? 1 : 0);
  EXPECT_EQ(Logged("PurchaseFailureReason: UserCancelled"), GetParam().buys ? 0 : 1);
  // The store's close button sits under the dialog and takes the back key: it never saw one.
  EXPECT_TRUE(Shown("Canvas/StorePanel"));
}

void Tap(Purchases& p, vx::Vec2 at, bool touch) {
  // Valid only because the StoreDialog test passes itself as the argument; an object of another
  // fixture must not be given here.
  auto& d = static_cast<StoreDialog&>(p);
  auto& in = vx::Engine::Current().input();
  if (touch) in.SetTouch(7, at, true);
  else in.SetPointer(at, true);
  // Press and release each get a frame of their own, so the engine ticks once with the pointer
  // down and once with it up.
  d.Run(1.f / 60);
  if (touch) in.SetTouch(7, at, false);
  else in.SetPointer(at, false);
  d.Run(1.f / 60);
}

const Hand kHands[] = {
    {"SubmitBuys", [](Purchases& p) { static_cast<StoreDialog&>(p).Press("Submit"); }, true},
    {"LeftThenSubmitCancels",
     [](Purchases& p) {
       // Submit alone buys, so the dialog opens with Buy selected; Left moves to Cancel, which
       // lies 260 pixels to its left.
       static_cast<StoreDialog&>(p).Press("Left");
       static_cast<StoreDialog&>(p).Press("Submit");
     },
     false},
    {"BackCancels", [](Purchases& p) { static_cast<StoreDialog&>(p).Press("Back"); }, false},
    {"MouseOnBuyBuys", [](Purchases& p) { Tap(p, kBuyButton, false); }, true},
    {"TouchOnCancelCancels", [](Purchases& p) { Tap(p, kCancelButton, true); }, false},
};

INSTANTIATE_TEST_SUITE_P(Store, StoreDialog, ::testing::ValuesIn(kHands),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Purchases, TheStoreIsPlayedWithTheKeysAlone) {
  StartStore();
  Press("Submit");  // the store takes the focus on its first offer
  ASSERT_TRUE(vx::StoreBilling::Get().confirming());
  // The same key now answers the dialog instead of the offer beneath it.
  Press("Submit");
  Run(0.3f);
  EXPECT_EQ(GameConfig::Gold(), 100000.f);  // the VIP
  // With the dialog closed, the back key reaches the store panel again and closes it.
  Press("Back");
  Run(0.1f);
  EXPECT_FALSE(Shown("Canvas/StorePanel"));
}

TEST_F(Purchases, TheDialogShowsTheProductAndItsPriceOverTheDimmedStore) {
  // The drawing surface is opened before the scene is built and has the size that the pixel
  // positions below assume.
  ASSERT_TRUE(engine->render().OpenOffscreen(1280, 720));
  StartStore();
  Buy("Vip");
  std::string png = (dir / "confirm.png").string();
  engine->render().DrawFrame();
  ASSERT_TRUE(engine->render().SaveScreenshot(png));
  vxtest::Shot shot(png);
  ASSERT_TRUE(shot.ok());
  // Each channel may differ by at most 11, so a green of 195 accepts 184 to 206.
  auto near = [](vxtest::Rgba c, int r, int g, int b) {
    return std::abs(c.r - r) < 12 && std::abs(c.g - g) < 12 && std::abs(c.b - b) < 12;
  };
  EXPECT_TRUE(near(shot.At(760, 440), 77, 195, 90));    // the green Buy button
  EXPECT_TRUE(near(shot.At(420, 250), 255, 246, 226));  // the card
  vxtest::Rgba corner = shot.At(20, 700);               // the home screen, dimmed
  // The three channels can add up to 765, so a sum under 200 means a dark pixel whatever its hue.
  EXPECT_LT(corner.r + corner.g + corner.b, 200);
}

}  // namespace
