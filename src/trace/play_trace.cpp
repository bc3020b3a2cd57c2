#include "trace/play_trace.h"

#include <cstring>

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

uint64_t virtualMilliseconds() {
    return machine::now() * 1000 / machine::kPitHz;
}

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

JsonObject position(const gfx::Sprite& sprite) {
    JsonObject object;
    object.add("x", sprite.x).add("y", sprite.y).add("frame", sprite.currentFrame);
    return object;
}

JsonObject helicopter(const rounds::Helicopter& heli) {
    JsonObject object = position(heli.sprite);
    object.add("active", heli.active).add("started", heli.started).add("timer", heli.timer);
    object.add("altitudeStep", heli.altitudeStep).add("levelFlight", heli.levelFlight);
    object.add("climbState", heli.climbState);
    return object;
}

JsonObject bomber(const rounds::Bomber& bomber) {
    JsonObject object = position(bomber.sprite);
    object.add("active", bomber.active).add("started", bomber.started).add("timer", bomber.timer);
    object.add("altitudeStep", bomber.altitudeStep).add("dropCounter", bomber.dropCounter);
    return object;
}

JsonObject payload(const rounds::Payload& payload) {
    JsonObject object = position(payload.sprite);
    object.add("active", payload.active).add("started", payload.started).add("aim", payload.aim);
    return object;
}

JsonObject bonusLife(int16_t restTimer) {
    JsonObject object = position(play::bonusLife);
    object.add("active", play::bonusLifeActive).add("started", play::bonusLifeStarted);
    object.add("spawnX", play::bonusLifeSpawnX).add("spawnY", play::bonusLifeSpawnY);
    object.add("restTimer", restTimer);
    return object;
}

JsonObject troopPlane(const rounds::TroopPlane& plane) {
    JsonObject object = position(plane.sprite);
    object.add("active", plane.active).add("planeTimer", plane.planeTimer);
    object.add("started", plane.started).add("climbing", plane.climbing);
    object.add("descending", plane.descending).add("rising", plane.rising);
    object.add("turned", plane.turned).add("targetY", plane.targetY).add("turnX", plane.turnX);
    object.add("flightPattern", plane.flightPattern).add("routeStep", plane.routeStep);
    return object;
}

JsonObject round1Sprites() {
    JsonObject sprites;
    sprites.add("playerGun", position(play::playerGun)).add("shot", position(play::shot));
    sprites.add("groundBlast", position(play::groundBlast));
    sprites.add("missile", payload(rounds::missile));
    sprites.add("paratrooper", payload(rounds::paratrooper));
    sprites.add("heliBomb", payload(rounds::heliBomb));
    sprites.add("bomberBomb", payload(rounds::bomberBomb));
    sprites.add("trooperHeli", helicopter(rounds::trooperHeli));
    sprites.add("missileHeli", helicopter(rounds::missileHeli));
    sprites.add("bomberHeli", bomber(rounds::bomberHeli));
    sprites.add("leftBomber", bomber(rounds::leftBomber));
    sprites.add("bonusLife", bonusLife(rounds::round1BonusRestTimer));
    return sprites;
}

JsonObject round5Sprites() {
    JsonObject sprites;
    sprites.add("playerGun", position(play::playerGun)).add("shot", position(play::shot));
    static const char* const kPlanes[] = {"plane1", "plane2", "plane3", "plane4"};
    static const char* const kTroopers[] = {"paratrooper1", "paratrooper2", "paratrooper3",
                                            "paratrooper4"};
    for (int k = 0; k < rounds::kTroopPlanes; ++k) {
        sprites.add(kPlanes[k], troopPlane(rounds::troopPlanes[k]));
    }
    for (int k = 0; k < rounds::kTroopPlanes; ++k) {
        sprites.add(kTroopers[k], payload(rounds::troopers[k]));
    }
    JsonObject carrier = position(rounds::carrierPlane.sprite);
    carrier.add("active", rounds::carrierPlane.active).add("started", rounds::carrierPlane.started);
    sprites.add("carrierPlane", carrier);
    sprites.add("bonusLife", bonusLife(rounds::round5BonusRestTimer));
    return sprites;
}

}  // namespace

PlayTrace::PlayTrace(machine::Host& inner, const std::string& path)
    : HostRelay(inner), file_(std::fopen(path.c_str(), "w")) {}

PlayTrace::~PlayTrace() {
    finish();
}

bool PlayTrace::finish() {
    if (file_ != nullptr) {
        failed_ = std::fclose(file_) != 0 || failed_;
        file_ = nullptr;
    }
    return !failed_;
}

// Each line is flushed, so that a trace can be followed as the game runs.
void PlayTrace::writeLine(const std::string& line) {
    if (file_ != nullptr &&
        (std::fprintf(file_, "%s\n", line.c_str()) < 0 || std::fflush(file_) != 0)) {
        failed_ = true;
    }
}

void PlayTrace::framePresented(uint32_t frame) {
    lastFrame_ = frame;
    JsonObject line;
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
    JsonArray sounds;
    const sound::PlayLog& log = sound::playLog;
    // Calls beyond the log's reach are too many to name; the log keeps the last ones.
    uint64_t first = log.calls - soundsSeen_ > sound::kPlayLogSize ? log.calls - sound::kPlayLogSize
                                                                   : soundsSeen_;
    for (uint64_t call = first; call < log.calls; ++call) {
        sounds.add(slotName(log.slots[call % sound::kPlayLogSize]));
    }
    soundsSeen_ = log.calls;
    line.add("sounds", sounds);
    if (round_ == 1) {
        line.add("bonusCarrierCount", rounds::bonusCarrierCount);
        line.add("deathStarted", rounds::round1Death.deathStarted);
        line.add("deathFrames", rounds::round1Death.deathFrames);
        line.add("sprites", round1Sprites());
    } else {
        line.add("carrierClock", rounds::carrierClock);
        line.add("carrierHeightStep", rounds::carrierHeightStep);
        line.add("deathStarted", rounds::round5Death.deathStarted);
        line.add("deathFrames", rounds::round5Death.deathFrames);
        line.add("sprites", round5Sprites());
    }
    writeLine(line.text());
    HostRelay::framePresented(frame);
}

void PlayTrace::stepBegun(const char* name) {
    if (std::strcmp(name, "runRound1") == 0) {
        round_ = 1;
    } else if (std::strcmp(name, "runRound5") == 0) {
        round_ = 5;
    }
    JsonObject line;
    line.add("event", name).add("frame", lastFrame_).add("t", virtualMilliseconds());
    writeLine(line.text());
    HostRelay::stepBegun(name);
}

}  // namespace trace
