// Who the one finger belongs to: the game, the host's card or dialogue, or nobody while the game is away.
#pragma once
#include <optional>

#include "core/Director.h"

namespace host {

class FingerRoute {
public:
    enum class Owner { None, Game, Host };
    // A touch event in design points. A touch belongs to whoever it began on: the card or the dialogue
    // while one covers the game (`modal`), nobody while the game is in the background (`away`: a touch
    // the game cannot see now must not reach it later), otherwise the game. Returns where it goes.
    Owner touch(pf::InputKind kind, pf::Vec2 at, bool modal, bool away);
    // The game loses its touch (a card, the dialogue or the background came over it): where the
    // finger last was, when the game had one.
    std::optional<pf::Vec2> takeFromGame();

private:
    Owner owner_ = Owner::None;
    pf::Vec2 last_;
};

} // namespace host
