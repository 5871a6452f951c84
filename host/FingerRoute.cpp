// Who the one finger belongs to, from the moment it goes down until it lifts or is taken away.
#include "FingerRoute.h"

namespace host {

FingerRoute::Owner FingerRoute::touch(pf::InputKind kind, pf::Vec2 at, bool modal, bool away) {
    using pf::InputKind;
    last_ = at;
    if (kind == InputKind::TouchBegan) owner_ = modal ? Owner::Host : away ? Owner::None : Owner::Game;
    const Owner owner = owner_;
    if (kind == InputKind::TouchEnded || kind == InputKind::TouchCancelled) owner_ = Owner::None;
    return owner;
}

std::optional<pf::Vec2> FingerRoute::takeFromGame() {
    if (owner_ != Owner::Game) return std::nullopt;
    owner_ = Owner::None;
    return last_;
}

} // namespace host
