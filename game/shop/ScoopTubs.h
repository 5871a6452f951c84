// The twelve scoop tubs on the counter: the flavours that can be used, and those still locked in the store.
#pragma once
#include <string>

#include "base/Array.h"
#include "base/Geometry.h"
#include "base/RefPtr.h"

namespace pf {
class Node;
}
class BtnScoop;

class ScoopTubs {
public:
    // The tubs stand on `floor`.
    explicit ScoopTubs(pf::Node& floor) : floor_(floor) {}
    ScoopTubs(const ScoopTubs&) = delete;
    ScoopTubs& operator=(const ScoopTubs&) = delete;

    // Tubs 1 to 12 at their spots; the nine sold ones locked until bought.
    void build();
    // The tub under p (floor coordinates) that is usable (`unlocked`) or locked; null when none is.
    BtnScoop* tubUnder(const pf::Vec2& p, bool unlocked) const;
    // Uniformly one usable tub (there always is one).
    BtnScoop* randomUsableTub() const;
    // The tubs that the store item `itemName` sells become usable.
    void unlockSold(const std::string& itemName);

    pf::Array* btnScoopArr() const { return btnScoopArr_; }

private:
    pf::Node& floor_;
    pf::RefPtr<pf::Array> btnScoopArr_;
};
