/*
 * Turns the state of a running game into a line of JSON for each presented frame and an event line
 * for each step that begins, then passes both calls on to the wrapped host. stepBegun() notes
 * which round is running, and framePresented() chooses the round's fields by that note. Both build
 * their text in the shared line_ and hand it to writeLine(), which decides when to flush. The
 * sprite helpers add nested objects to the line being built, so the order of their calls is the
 * order of the output.
 */
#include "trace/play_trace.h"

#include <cstring>
#include <string_view>

#include "machine/machine.h"
#include "play/bonus_life.h"
#include "play/explosions.h"
#include "play/frame_cycle.h"
#include "play/gun.h"
#include "rounds/round1.h"
#include "rounds/round1_enemies.h"
#include "rounds/round5.h"
#include "rounds/round5_enemies.h"
#include "sound/sound_slots.h"
#include "state/game_state.h"
#include "trace/json_line.h"

namespace trace {

namespace {

using state::game;

// Multiplies before dividing, since whole-number division first would drop everything below a full
// second: half of kPitHz counts give about 500 this way and 0 the other.
uint64_t virtualMilliseconds() {
    return machine::now() * 1000 / machine::kPitHz;
}

// Finds the name by the slot's address, so the pointer must be to the global slot itself and not
// to a copy. A slot that is not in the table, a null one included, comes out as "unknown" and the
// line stays readable.
const char* slotName(const sound::SoundSlot* slot) {
    static const struct {
        const sound::SoundSlot* slot;
        const char* name;
    } kNames[] = {
        {&sound::antiSound1, "antiSound1"}, {&sound::antiSound2, "antiSound2"},
        {&sound::antiSound3, "antiSound3"}, {&sound::menSound, "menSound"},
        {&sound::napeSound, "napeSound"},   {&sound::ricSound, "ricSound"},
        {&sound::aghSound, "aghSound"},     {&sound::heliSound, "heliSound"},
        {&sound::heli2Sound, "heli2Sound"}, {&sound::lifeSound, "lifeSound"},
        {&sound::plnSound, "plnSound"},     {&sound::plneSound, "plneSound"},
    };
    for (const auto& entry : kNames) {
        if (entry.slot == slot) {
            return entry.name;
        }
    }
    return "unknown";
}

// A sprite's position and frame, the fields its kind adds after them.
void openSprite(JsonLine& line, std::string_view key, const gfx::Sprite& sprite) {
    // The object is left open on purpose. A caller must close it after its own fields, or what
    // follows in the line would nest inside this sprite.
    line.openObject(key).add("x", sprite.x).add("y", sprite.y).add("frame", sprite.currentFrame);
}

void addPosition(JsonLine& line, std::string_view key, const gfx::Sprite& sprite) {
    openSprite(line, key, sprite);
    line.closeObject();
}

void addHelicopter(JsonLine& line, std::string_view key, const rounds::Helicopter& heli) {
    openSprite(line, key, heli.sprite);
    line.add("active", heli.active).add("started", heli.started).add("timer", heli.timer);
    line.add("altitudeStep", heli.altitudeStep).add("levelFlight", heli.levelFlight);
    line.add("climbState", heli.climbState).closeObject();
}

void addBomber(JsonLine& line, std::string_view key, const rounds::Bomber& bomber) {
    openSprite(line, key, bomber.sprite);
    line.add("active", bomber.active).add("started", bomber.started).add("timer", bomber.timer);
    line.add("altitudeStep", bomber.altitudeStep).add("dropCounter", bomber.dropCounter);
    line.closeObject();
}

void addPayload(JsonLine& line, std::string_view key, const rounds::Payload& payload) {
    openSprite(line, key, payload.sprite);
    line.add("active", payload.active).add("started", payload.started).add("aim", payload.aim);
    line.closeObject();
}

// The rest timer is a parameter because each round keeps its own, while the other fields come from
// the records in play that both rounds use.
void addBonusLife(JsonLine& line, int16_t restTimer) {
    openSprite(line, "bonusLife", play::bonusLife);
    line.add("active", play::bonusLifeActive).add("started", play::bonusLifeStarted);
    line.add("spawnX", play::bonusLifeSpawnX).add("spawnY", play::bonusLifeSpawnY);
    line.add("restTimer", restTimer).closeObject();
}

void addTroopPlane(JsonLine& line, std::string_view key, const rounds::TroopPlane& plane) {
    openSprite(line, key, plane.sprite);
    line.add("active", plane.active).add("planeTimer", plane.planeTimer);
    line.add("started", plane.started).add("climbing", plane.climbing);
    line.add("descending", plane.descending).add("rising", plane.rising);
    line.add("turned", plane.turned).add("targetY", plane.targetY).add("turnX", plane.turnX);
    line.add("flightPattern", plane.flightPattern).add("routeStep", plane.routeStep);
    line.closeObject();
}

void addRound1Sprites(JsonLine& line) {
    line.openObject("sprites");
    addPosition(line, "playerGun", play::playerGun);
    addPosition(line, "shot", play::shot);
    addPosition(line, "groundBlast", play::groundBlast);
    addPayload(line, "missile", rounds::missile);
    addPayload(line, "paratrooper", rounds::paratrooper);
    addPayload(line, "heliBomb", rounds::heliBomb);
    addPayload(line, "bomberBomb", rounds::bomberBomb);
    addHelicopter(line, "trooperHeli", rounds::trooperHeli);
    addHelicopter(line, "missileHeli", rounds::missileHeli);
    addBomber(line, "bomberHeli", rounds::bomberHeli);
    addBomber(line, "leftBomber", rounds::leftBomber);
    addBonusLife(line, rounds::round1BonusRestTimer);
    line.closeObject();
}

void addRound5Sprites(JsonLine& line) {
    line.openObject("sprites");
    addPosition(line, "playerGun", play::playerGun);
    addPosition(line, "shot", play::shot);
    static const char* const kPlanes[] = {"plane1", "plane2", "plane3", "plane4"};
    static const char* const kTroopers[] = {"paratrooper1", "paratrooper2", "paratrooper3",
                                            "paratrooper4"};
    // Both name tables hold four entries and are indexed up to kTroopPlanes, so a larger count
    // needs more names first.
    for (int k = 0; k < rounds::kTroopPlanes; ++k) {
        addTroopPlane(line, kPlanes[k], rounds::troopPlanes[k]);
    }
    for (int k = 0; k < rounds::kTroopPlanes; ++k) {
        addPayload(line, kTroopers[k], rounds::troopers[k]);
    }
    openSprite(line, "carrierPlane", rounds::carrierPlane.sprite);
    line.add("active", rounds::carrierPlane.active).add("started", rounds::carrierPlane.started);
    line.closeObject();
    addBonusLife(line, rounds::round5BonusRestTimer);
    line.closeObject();
}

}  // namespace

// Opening with "w" empties a file already at that path. When the open fails, file_ is null and
// lines are dropped, but the calls still go on to the wrapped host.
PlayTrace::PlayTrace(machine::Host& inner, const std::string& path)
    : HostRelay(inner), file_(std::fopen(path.c_str(), "w")) {}

// Closes a file still open but drops the result, so a caller who wants to know of a failed write
// calls finish() first.
PlayTrace::~PlayTrace() {
    finish();
}

bool PlayTrace::finish() {
    if (file_ != nullptr) {
        // fclose stands first in the condition so that it runs even after an earlier failure; the
        // other way round, a set failed_ would skip it. It can fail by itself, as when the last
        // buffered bytes do not fit on the disk.
        failed_ = std::fclose(file_) != 0 || failed_;
        // With the pointer cleared, a second call, such as the destructor's, closes nothing and
        // returns the same answer.
        file_ = nullptr;
    }
    return !failed_;
}

// Flushed at least every tenth of a second of the game's time and at every
// event line, so that a trace can be followed as the game runs, without a
// write for every frame.
void PlayTrace::writeLine(std::string_view line, bool flush) {
    if (file_ == nullptr) {
        return;
    }
    // A short write skips the newline and marks the trace as failed. The mark is not taken back,
    // though later lines are still tried.
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
        std::fputc('\n', file_) == EOF) {
        failed_ = true;
    }
    const uint64_t now = machine::now();
    // The wait counts from the last flush of either kind, so an event line also puts off the next
    // timed one.
    if (flush || now - lastFlush_ >= kFlushCounts) {
        lastFlush_ = now;
        if (std::fflush(file_) != 0) {
            failed_ = true;
        }
    }
}

void PlayTrace::framePresented(uint32_t frame) {
    // Kept for stepBegun(), which is given no frame number of its own.
    lastFrame_ = frame;
    JsonLine& line = line_.begin();
    line.add("frame", frame).add("round", round_).add("roundFrame", play::roundFrames);
    line.add("t", virtualMilliseconds());
    line.add("score", game.score).add("kills", game.kills).add("escaped", game.escaped);
    line.add("lives", game.lives).add("highScore", game.highScore);
    line.add("highScoreReached", game.highScoreReached).add("shotActive", game.shotActive);
    line.add("playerDying", game.playerDying).add("fireDelay", play::fireDelay);
    line.add("totalKills", game.totalKills).add("totalEscaped", game.totalEscaped);
    line.add("continuesLeft", game.continuesLeft).add("roundNumber", game.roundNumber);
    line.add("keyRight", play::gunKeys.right).add("keyLeft", play::gunKeys.left);
    line.add("keyFire", play::gunKeys.fire).add("keyPause", play::gunKeys.pause);
    line.add("keyEscape", play::gunKeys.escape);
    line.openArray("sounds");
    const sound::PlayLog& log = sound::playLog;
    // Calls beyond the log's reach are too many to name; the log keeps the last ones.
    uint64_t first = log.calls - soundsSeen_ > sound::kPlayLogSize ? log.calls - sound::kPlayLogSize
                                                                   : soundsSeen_;
    // Call numbers keep growing and the log is a ring, so the remainder finds the place. With a
    // log of 8, 10 calls seen and 20 made, 10 are new, first becomes 12, and calls 12 to 19 are
    // read from places 4 to 7 and then 0 to 3.
    for (uint64_t call = first; call < log.calls; ++call) {
        line.item(slotName(log.slots[call % sound::kPlayLogSize]));
    }
    // Set even when some calls were passed over, so that the next frame names only sounds started
    // after this one.
    soundsSeen_ = log.calls;
    line.closeArray();
    // The else branch takes every value but 1, so a further round needs a branch here as well as
    // its name in stepBegun().
    if (round_ == 1) {
        line.add("bonusCarrierCount", rounds::bonusCarrierCount);
        line.add("deathStarted", rounds::round1Death.deathStarted);
        line.add("deathFrames", rounds::round1Death.deathFrames);
        addRound1Sprites(line);
    } else {
        line.add("carrierClock", rounds::carrierClock);
        line.add("carrierHeightStep", rounds::carrierHeightStep);
        line.add("deathStarted", rounds::round5Death.deathStarted);
        line.add("deathFrames", rounds::round5Death.deathFrames);
        addRound5Sprites(line);
    }
    writeLine(line.finish(), false);
    HostRelay::framePresented(frame);
}

// Names other than the two round steps leave round_ as it was, so frames shown during them still
// carry the last round. The frame in the event line is the last one presented, or 0 before the
// first.
void PlayTrace::stepBegun(const char* name) {
    if (std::strcmp(name, "runRound1") == 0) {
        round_ = 1;
    } else if (std::strcmp(name, "runRound5") == 0) {
        round_ = 5;
    }
    JsonLine& line = line_.begin();
    line.add("event", name).add("frame", lastFrame_).add("t", virtualMilliseconds());
    // Flushed before the call goes on, so a reader of the file can see which step has begun while
    // it is still blocking.
    writeLine(line.finish(), true);
    HostRelay::stepBegun(name);
}

}  // namespace trace
