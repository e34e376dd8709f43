// The desktop rewarded-video stand-in: its state lives in a block the engine's hook and the overlay's buttons
// watch weakly, and the overlay is watched through its lifetime, so a scene change ends the video as skipped.
#include "platform/services/LocalRewardedVideo.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/core/Lifetime.h"
#include "platform/base/Log.h"
#include "platform/services/RewardedVideoNotifier.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"

namespace corvalen::platform {

namespace {

constexpr Color BackdropColor{0.04f, 0.04f, 0.06f, 0.94f};
constexpr Color SkipColor{0.32f, 0.32f, 0.36f, 1.0f};
constexpr Color CloseColor{0.16f, 0.58f, 0.30f, 1.0f};
constexpr Vector2 ButtonSize{360.0f, 130.0f};
// Skip and Close share this anchor and ButtonSize, so they lie exactly on top of each other; Close
// starts inactive and UpdateCountdown swaps the two.
constexpr Vector2 ButtonAnchor{0.5f, 0.25f};

UiRect& AddElement(Engine& engine, const char* name, SceneObject& parent, Vector2 anchor, Vector2 size) {
    UiRect& rect = engine.CreateObject(name, &parent).AddComponent<UiRect>();
    rect.Anchor(anchor, size);
    return rect;
}

TextLabel& AddLabel(Engine& engine, const char* name, SceneObject& parent, Vector2 anchor, Vector2 size,
                    float fontSize, std::string text) {
    TextLabel& label = AddElement(engine, name, parent, anchor, size).Object().AddComponent<TextLabel>();
    label.fontSize = fontSize;
    label.color = Color::White();
    label.SetText(std::move(text));
    return label;
}

// A rounded image that clicks, with its caption on a child that leaves the touches to it.
SceneObject& AddButton(Engine& engine, const char* name, SceneObject& parent, Color color,
                       std::function<void()> onClick) {
    SceneObject& object = AddElement(engine, name, parent, ButtonAnchor, ButtonSize).Object();
    Image& image = object.AddComponent<Image>();
    image.color = color;
    image.cornerRadius = 24.0f;
    object.AddComponent<Button>().AddListener(std::move(onClick));
    UiRect& caption = engine.CreateObject("Label", &object).AddComponent<UiRect>();
    caption.Stretch();
    TextLabel& label = caption.Object().AddComponent<TextLabel>();
    label.fontSize = 56.0f;
    label.color = Color::White();
    // The object's name doubles as the caption, so renaming the object also changes what the
    // player reads.
    label.SetText(name);
    return object;
}

// Quotes and joins the names for an error message: the default placements give "rewardedVideo",
// "Interstitial". The separator depends on the text built so far, which holds at least two quotes
// after the first entry, even if that name is empty.
std::string PlacementList(const std::vector<std::string>& placements) {
    std::string list;
    for (const std::string& placement : placements) {
        list += (list.empty() ? "\"" : ", \"") + placement + "\"";
    }
    return list.empty() ? "none" : list;
}

}  // namespace

// Core supplies the engine, the notifier and Frame(); the same object is shared with the
// RewardedVideoStandIn base. A video runs from an accepted Show to End: showing covers that whole
// span, overlayOpen only the part after OpenOverlay, so overlayOpen implies showing.
struct LocalRewardedVideo::State : RewardedVideoStandIn::Core {
    explicit State(std::vector<std::string> served) : placements(std::move(served)) {}

    std::vector<std::string> placements;
    // Set by the constructor once a shared_ptr owns the state. It is weak because a shared_ptr to
    // itself would keep the state alive for good.
    std::weak_ptr<State> self;

    bool initialized = false;
    std::string gameId;
    bool testMode = false;
    double initializedAt = 0.0;
    // Turned on once, for all placements together, and not cleared by a video, so a placement can
    // be shown again without another load.
    bool ready = false;

    // The video asked for; the overlay opens when its started notification has gone out.
    bool showing = false;
    std::string placement;
    // Number of the latest accepted Show. It only goes up, which lets delayed callbacks tell their
    // own video from a later one.
    std::uint64_t video = 0;
    bool overlayOpen = false;
    double openedAt = 0.0;
    bool closeShown = false;
    int shownSeconds = -1;
    // The scene owns this object and the three below and may destroy them at any time, so check
    // the matching watch before following a pointer.
    SceneObject* overlay = nullptr;
    LifetimeWatch overlayLife;
    TextLabel* countdown = nullptr;
    LifetimeWatch countdownLife;
    SceneObject* skip = nullptr;
    LifetimeWatch skipLife;
    SceneObject* close = nullptr;
    LifetimeWatch closeLife;

    // Needs an attached engine. Initialize checks that first, and Tick gets here only once
    // initialised or with an overlay open.
    double Now() const { return engine->GetTime().RealTimeSinceStart(); }

    bool Known(const std::string& name) const {
        for (const std::string& served : placements) {
            if (served == name) {
                return true;
            }
        }
        return false;
    }

    bool Attached() const {
        if (engine == nullptr) {
            Log::Write("LocalRewardedVideo is not attached to an engine: call Attach(engine) before using it");
        }
        return engine != nullptr;
    }

    // A lost overlay is settled first. The countdown comes last because DeliverDue can open an
    // overlay or run listeners that close one, and UpdateCountdown checks for both.
    void Tick() override {
        NoticeLostOverlay();
        // Initialised at 10.0 s, the placements become ready on the first tick at or after 11.0 s.
        // Setting ready keeps the block from running again.
        if (initialized && !ready && Now() - initializedAt >= LoadSeconds) {
            ready = true;
            for (const std::string& served : placements) {
                notifier.PostReady(Frame(), served);
            }
        }
        notifier.DeliverDue(Frame());
        UpdateCountdown();
    }

    void Error(const std::string& message) {
        Log::Write(message);
        notifier.PostError(Frame(), message);
    }

    void Show(const std::string& name) {
        if (!Attached()) {
            return;
        }
        // Without this, a video whose overlay has just been destroyed would still count as showing
        // and this request would be dropped.
        NoticeLostOverlay();
        if (showing) {
            return;
        }
        const std::string prefix = "Rewarded video \"" + name + "\" cannot be shown: ";
        if (!initialized) {
            Error(prefix + "the service is not initialised; call Initialize first");
        } else if (!Known(name)) {
            Error(prefix + "no such placement (the placements are " + PlacementList(placements) + ")");
        } else if (!ready) {
            Error(prefix + "it is not ready yet; placements are ready 1 s after Initialize");
        } else {
            showing = true;
            placement = name;
            // The callback carries the number because the video may be answered, and another asked
            // for, before its started notification goes out.
            const std::uint64_t asked = ++video;
            notifier.PostStarted(Frame(), name, [this, asked] { OpenOverlay(asked); });
        }
    }

    // The overlay was destroyed from outside while the video was open: the player never saw its end.
    void NoticeLostOverlay() {
        // The overlayOpen test matters: before the overlay opens there is no live one to watch,
        // and a video just asked for would be ended as skipped.
        if (overlayOpen && !IsAlive(overlayLife)) {
            End(VideoResult::Skipped);
        }
    }

    // Finish, Skip, Fail and both buttons end a video here. It also works between Show and the
    // opening of the overlay: End then has nothing to destroy and just posts the result.
    bool Answer(VideoResult result) {
        if (!showing) {
            return false;
        }
        if (overlayOpen && !IsAlive(overlayLife)) {
            End(VideoResult::Skipped);
            return false;
        }
        End(result);
        return true;
    }

    void End(VideoResult result) {
        if (IsAlive(overlayLife)) {
            engine->Destroy(*overlay);
        }
        overlay = nullptr;
        // The other watches are left as they are: UpdateCountdown returns early while overlayOpen
        // is false, and the next OpenOverlay replaces them.
        overlayLife.reset();
        countdown = nullptr;
        skip = nullptr;
        close = nullptr;
        overlayOpen = false;
        showing = false;
        // Uses placement, so the name is cleared only after this call.
        notifier.PostFinished(Frame(), placement, result);
        placement.clear();
    }

    // Answers from the overlay's buttons count only for the video they were made for.
    std::function<void()> Answering(VideoResult result) const {
        // Takes the video number at the time the buttons are built. The locked shared_ptr keeps
        // the state alive until Answer returns.
        return [weak = self, asked = video, result] {
            if (const std::shared_ptr<State> state = weak.lock(); state && state->showing && state->video == asked) {
                state->Answer(result);
            }
        };
    }

    void OpenOverlay(std::uint64_t asked) {
        // Show takes number 1, Skip answers it early, a second Show takes number 2: the callback
        // carrying 1 then opens nothing, and the one carrying 2 opens the overlay.
        if (!showing || video != asked || overlayOpen) {
            return;
        }
        Engine& owner = *engine;
        SceneObject& root = owner.CreateObject(OverlayName);
        root.AddComponent<Canvas>().sortOrder = OverlaySortOrder;

        UiRect& backdrop = AddElement(owner, "Backdrop", root, {}, {});
        backdrop.Stretch();
        Image& shade = backdrop.Object().AddComponent<Image>();
        shade.color = BackdropColor;
        shade.raycastTarget = true;

        AddLabel(owner, "Title", root, {0.5f, 0.65f}, {900.0f, 120.0f}, 72.0f, TitleText);
        TextLabel& seconds = AddLabel(owner, "Countdown", root, {0.5f, 0.5f}, {400.0f, 240.0f}, 160.0f, "");
        SceneObject& skipButton = AddButton(owner, "Skip", root, SkipColor, Answering(VideoResult::Skipped));
        SceneObject& closeButton = AddButton(owner, "Close", root, CloseColor, Answering(VideoResult::Finished));
        closeButton.SetActive(false);

        overlay = &root;
        overlayLife = root.Life();
        countdown = &seconds;
        countdownLife = seconds.Life();
        skip = &skipButton;
        skipLife = skipButton.Life();
        close = &closeButton;
        closeLife = closeButton.Life();
        overlayOpen = true;
        // The countdown starts when the overlay opens, not at Show, so the wait for the started
        // notification costs the player no seconds.
        openedAt = Now();
        closeShown = false;
        // No real count is negative, so the UpdateCountdown call below is sure to fill the empty
        // label at once.
        shownSeconds = -1;
        UpdateCountdown();
    }

    void UpdateCountdown() {
        if (!overlayOpen || !IsAlive(overlayLife)) {
            return;
        }
        const double left = VideoSeconds - (Now() - openedAt);
        // Rounds up, so 1.2 s in, with 3.8 s left, the label reads 4, and it reads 1 until the
        // time is fully over. 0 appears together with Close.
        const int whole = left > 0.0 ? static_cast<int>(std::ceil(left)) : 0;
        if (whole != shownSeconds && IsAlive(countdownLife)) {
            shownSeconds = whole;
            countdown->SetText(std::to_string(whole));
        }
        if (left <= 0.0 && !closeShown) {
            // Watched to the end: skipping now would only forfeit the reward, so Close takes its place.
            closeShown = true;
            if (IsAlive(skipLife)) {
                skip->SetActive(false);
            }
            if (IsAlive(closeLife)) {
                close->SetActive(true);
            }
        }
    }
};

std::vector<std::string> LocalRewardedVideo::DefaultPlacements() { return {"rewardedVideo", "Interstitial"}; }

LocalRewardedVideo::LocalRewardedVideo(std::vector<std::string> placements)
    : LocalRewardedVideo(std::make_shared<State>(std::move(placements))) {}

// The base is initialised before state_, so it gets its copy of the pointer before the move
// empties the parameter.
LocalRewardedVideo::LocalRewardedVideo(std::shared_ptr<State> state)
    : RewardedVideoStandIn("LocalRewardedVideo", state), state_(std::move(state)) {
    state_->self = state_;
}

LocalRewardedVideo::LocalRewardedVideo(Engine& engine, std::vector<std::string> placements)
    : LocalRewardedVideo(std::move(placements)) {
    // The delegated constructor has finished by now, so state_ and self are set before the engine
    // can call in.
    Attach(engine);
}

LocalRewardedVideo::~LocalRewardedVideo() = default;

bool LocalRewardedVideo::IsInitialized() const { return state_->initialized; }

void LocalRewardedVideo::Initialize(const std::string& gameId, bool testMode) {
    // A repeated call keeps the first game id and does not restart the load time. A call before
    // Attach stores nothing, so it can be made again afterwards.
    if (state_->initialized || !state_->Attached()) {
        return;
    }
    state_->initialized = true;
    state_->gameId = gameId;
    state_->testMode = testMode;
    state_->initializedAt = state_->Now();
}


bool LocalRewardedVideo::IsReady(const std::string& placement) const {
    // Stays true while a video is open, although Show would then do nothing.
    return state_->ready && state_->Known(placement);
}

void LocalRewardedVideo::Show(const std::string& placement) { state_->Show(placement); }

bool LocalRewardedVideo::Finish() { return state_->Answer(VideoResult::Finished); }

bool LocalRewardedVideo::Skip() { return state_->Answer(VideoResult::Skipped); }

bool LocalRewardedVideo::Fail() { return state_->Answer(VideoResult::Failed); }

bool LocalRewardedVideo::IsShowing() const { return state_->showing; }

std::string LocalRewardedVideo::ShowingPlacement() const { return state_->placement; }

// Checks the watch itself, so it gives nullptr as soon as the overlay is destroyed, while
// IsShowing stays true until the next Tick, Show or answer notices the loss.
SceneObject* LocalRewardedVideo::Overlay() const {
    return state_->overlayOpen && IsAlive(state_->overlayLife) ? state_->overlay : nullptr;
}

const std::string& LocalRewardedVideo::GameId() const { return state_->gameId; }

bool LocalRewardedVideo::TestMode() const { return state_->testMode; }

const std::vector<std::string>& LocalRewardedVideo::Placements() const { return state_->placements; }

}  // namespace corvalen::platform
