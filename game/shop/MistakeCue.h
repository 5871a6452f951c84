// The mistake cue: a rejected cone sounds "not this one" and shakes its bubble; a purchase short of coins says how many.
#pragma once

namespace pf {
class Node;
}

namespace mistake_cue {
// The soft "not this one" sound.
inline constexpr const char* NOT_THIS_ONE = "sound/not this one.mp3";
// The note's name under the thing it belongs to, and how long it stays.
inline constexpr const char* NOTE_NAME = "coinsMissing";
inline constexpr float NOTE_SECONDS = 1.5f;
inline constexpr float SHAKE_SECONDS = 0.3f;

// With the mistake cue on: the cone judged by `bubble` was turned away.
void coneRejected(pf::Node* bubble);
// With the mistake cue on: `thing` (a store item or a time offer) costs `missing` more coins than the
// player has; it shakes and a note over it says how many are missing, as "3 more coins".
void notEnoughCoins(pf::Node* thing, int missing);
} // namespace mistake_cue
