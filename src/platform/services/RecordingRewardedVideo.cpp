// The recording rewarded-video service: calls go to one ordered list; emitted notifications wait in the
// shared notifier, stamped with the frame they were emitted in, until a later frame's input phase.
#include "platform/services/RecordingRewardedVideo.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/base/Log.h"
#include "platform/services/RewardedVideoNotifier.h"

namespace corvalen::platform {

// Held through a shared_ptr, so const methods such as IsReady can still add to the log.
struct RecordingRewardedVideo::State : RewardedVideoStandIn::Core {
    std::vector<Call> calls;
    std::vector<std::string> readyPlacements;
    bool initialized = false;

    // The defaults let each kind of call pass only what it has. The listener pointer is stored as
    // given, to compare with, and is not followed here.
    void Record(Call::Kind kind, std::string argument = {}, bool testMode = false,
                RewardedVideoListener* listener = nullptr) {
        calls.push_back({kind, std::move(argument), testMode, listener});
    }
};

RecordingRewardedVideo::RecordingRewardedVideo() : RecordingRewardedVideo(std::make_shared<State>()) {}

// The base takes its copy of the pointer first, as bases are initialised before members; only then
// is the parameter moved from.
RecordingRewardedVideo::RecordingRewardedVideo(std::shared_ptr<State> state)
    : RewardedVideoStandIn("RecordingRewardedVideo", state), state_(std::move(state)) {}

RecordingRewardedVideo::RecordingRewardedVideo(Engine& engine) : RecordingRewardedVideo() { Attach(engine); }

RecordingRewardedVideo::~RecordingRewardedVideo() = default;

bool RecordingRewardedVideo::IsInitialized() const {
    // The query itself is logged, so a test that asks this adds an entry to the calls it is
    // counting.
    state_->Record(Call::Kind::IsInitialized);
    return state_->initialized;
}

// Every call is logged, repeated ones too, and takes effect at once. It makes no placement ready;
// SetReady does that.
void RecordingRewardedVideo::Initialize(const std::string& gameId, bool testMode) {
    state_->Record(Call::Kind::Initialize, gameId, testMode);
    state_->initialized = true;
}

void RecordingRewardedVideo::AddListener(RewardedVideoListener* listener) {
    state_->Record(Call::Kind::AddListener, {}, false, listener);
    // Passed on to the base as well, so that emitted notifications have a listener to reach.
    RewardedVideoStandIn::AddListener(listener);
}

void RecordingRewardedVideo::RemoveListener(RewardedVideoListener* listener) {
    state_->Record(Call::Kind::RemoveListener, {}, false, listener);
    RewardedVideoStandIn::RemoveListener(listener);
}

bool RecordingRewardedVideo::IsReady(const std::string& placement) const {
    // Logged before the lookup, so questions about placements that are not ready count too.
    state_->Record(Call::Kind::IsReady, placement);
    const std::vector<std::string>& ready = state_->readyPlacements;
    return std::find(ready.begin(), ready.end(), placement) != ready.end();
}

// Only logs: it checks neither initialisation nor readiness and posts nothing. A test plays the
// video itself with EmitStarted and EmitFinished.
void RecordingRewardedVideo::Show(const std::string& placement) { state_->Record(Call::Kind::Show, placement); }

// Refers to the live list, which grows with later calls and is emptied by ClearCalls. Copy it, or
// use CallsOf, to keep a snapshot.
const std::vector<RecordingRewardedVideo::Call>& RecordingRewardedVideo::Calls() const { return state_->calls; }

std::vector<RecordingRewardedVideo::Call> RecordingRewardedVideo::CallsOf(Call::Kind kind) const {
    std::vector<Call> found;
    for (const Call& call : state_->calls) {
        if (call.kind == kind) {
            found.push_back(call);
        }
    }
    return found;
}

std::size_t RecordingRewardedVideo::CountOf(Call::Kind kind) const {
    return static_cast<std::size_t>(std::count_if(state_->calls.begin(), state_->calls.end(),
                                                  [kind](const Call& call) { return call.kind == kind; }));
}

// One entry for each query in call order, so a placement asked about twice appears twice.
std::vector<std::string> RecordingRewardedVideo::ReadyQueries() const {
    std::vector<std::string> placements;
    for (const Call& call : CallsOf(Call::Kind::IsReady)) {
        placements.push_back(call.argument);
    }
    return placements;
}

std::vector<std::string> RecordingRewardedVideo::Shows() const {
    std::vector<std::string> placements;
    for (const Call& call : CallsOf(Call::Kind::Show)) {
        placements.push_back(call.argument);
    }
    return placements;
}

void RecordingRewardedVideo::ClearCalls() { state_->calls.clear(); }

void RecordingRewardedVideo::SetInitialized(bool initialized) { state_->initialized = initialized; }

void RecordingRewardedVideo::SetReady(const std::string& placement, bool ready) {
    std::vector<std::string>& placements = state_->readyPlacements;
    // Removing the name first keeps it in the list at most once, so a single SetReady with false
    // is enough after several with true.
    placements.erase(std::remove(placements.begin(), placements.end(), placement), placements.end());
    if (ready) {
        placements.push_back(placement);
    }
}

// Posts the notification without touching what IsReady answers; a test that wants both also calls
// SetReady. The other Emit methods likewise leave the recorded state and the call log alone.
void RecordingRewardedVideo::EmitReady(const std::string& placement) {
    state_->notifier.PostReady(state_->Frame(), placement);
}

void RecordingRewardedVideo::EmitStarted(const std::string& placement) {
    state_->notifier.PostStarted(state_->Frame(), placement);
}

void RecordingRewardedVideo::EmitError(const std::string& message) {
    state_->notifier.PostError(state_->Frame(), message);
}

// Needs no earlier Show or EmitStarted, so a test can send results in any order, including ones
// that match no request.
void RecordingRewardedVideo::EmitFinished(const std::string& placement, VideoResult result) {
    state_->notifier.PostFinished(state_->Frame(), placement, result);
}

std::size_t RecordingRewardedVideo::PendingNotifications() const { return state_->notifier.PendingCount(); }

}  // namespace corvalen::platform
