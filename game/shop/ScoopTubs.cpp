// The scoop tubs: three rows of four on the counter, the last of each row always usable.
#include "shop/ScoopTubs.h"

#include <array>
#include <cstdio>

#include "base/Array.h"
#include "scene/Sprite.h"
#include "services/SettingsStore.h"
#include "shop/BtnScoop.h"
#include "shop/PieceList.h"

namespace {

// Lays out the scoop tubs from a fixed table and decides from the settings store which start
// unlocked. build() fills the array that the lookups below search, so it has to run before them.
// Those lookups hand the array to the shared piece_list helpers.
struct TubSpot {
    pf::Vec2 position;
    const char* purchaseKey = nullptr; // null for a tub that is always usable
};

// Tubs 1 to 12, three rows of four; the last tub of each row is free.
constexpr std::array<TubSpot, 12> TUBS{{
    {{43.8715f, 116.8079f}, "btnStore2"},
    {{128.2398f, 116.8079f}, "btnStore6"},
    {{210.9207f, 115.8096f}, "btnStore4"},
    {{294.4453f, 116.8079f}, nullptr},
    {{54.8393f, 189.6881f}, "btnStore3"},
    {{138.3638f, 185.6946f}, "btnStore9"},
    {{222.7322f, 186.6930f}, "btnStore5"},
    {{307.1005f, 186.6930f}, nullptr},
    {{66.6509f, 256.5781f}, "btnStore1"},
    {{152.7066f, 256.5781f}, "btnStore7"},
    {{234.5438f, 256.5781f}, "btnStore8"},
    {{318.0684f, 256.5781f}, nullptr},
}};
// In the tub's own coordinates, since the lock is added as its child.
constexpr pf::Vec2 TUB_LOCK_OFFSET{36.2784f, 29.9507f};

} // namespace

// Meant to run once per floor: a second call would start a new array but leave the earlier tubs
// standing on the floor.
void ScoopTubs::build() {
    btnScoopArr_ = pf::Array::create();
    char path[64], name[32];
    for (int i = 1; i <= 12; ++i) {
        // Tubs count from 1 and the table from 0, so tub 4 reads TUBS[3], which has no key and
        // starts unlocked.
        const TubSpot& spot = TUBS[size_t(i - 1)];
        std::snprintf(path, sizeof path, "PlayingScene/scene1/scoop/table/%d.png", i);
        std::snprintf(name, sizeof name, "btnScoop%d", i);
        BtnScoop* tub = BtnScoop::createWithSpriteFrameName(path);
        tub->scoopName = name;
        floor_.addChild(tub, 2);
        tub->setPosition(spot.position);
        if (!spot.purchaseKey) {
            tub->isUnlocked = true;
        } else {
            // The node's name is the purchase key, while scoopName keeps the flavour: tub 1 is
            // named "btnStore2" but its scoopName is "btnScoop1".
            tub->setName(spot.purchaseKey);
            // A key that was never saved reads as false, so the tub starts locked.
            tub->isUnlocked = pf::SettingsStore::getInstance().getBoolForKey(spot.purchaseKey, false);
            if (!tub->isUnlocked) {
                pf::Sprite* lock = pf::Sprite::create("PlayingScene/scene1/scoop/lockButton.png");
                lock->setPosition(TUB_LOCK_OFFSET);
                lock->setName("lock");
                tub->addChild(lock);
            }
        }
        btnScoopArr_->addObject(tub);
    }
}

BtnScoop* ScoopTubs::tubUnder(const pf::Vec2& p, bool unlocked) const {
    return piece_list::pieceUnder<BtnScoop>(btnScoopArr_, p, unlocked);
}

BtnScoop* ScoopTubs::randomUsableTub() const { return piece_list::randomUnlocked<BtnScoop>(btnScoopArr_); }

void ScoopTubs::unlockSold(const std::string& itemName) { piece_list::unlockSold<BtnScoop>(btnScoopArr_, itemName); }
