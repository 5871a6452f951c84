// The floor's controls for bigger touch targets: the open window's buttons, or every piece, button and drop target of the floor.
#include "base/Array.h"
#include "scene/Sprite.h"
#include "shop/BtnScoop.h"
#include "shop/Cone.h"
#include "shop/CustomButton.h"
#include "shop/FloorLayout.h"
#include "shop/Ingredient.h"
#include "shop/PlayingScene.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

void PlayingScene::listControls(std::vector<pf::Rect>& out) const {
    using touch_targets::addControl;
    // The pause panel, or an open window, takes every touch: only its own buttons count.
    if (pause_.isPaused()) {
        for (pf::ui::Button* button : {pause_.resumeButton(), pause_.restartButton(), pause_.mapButton(),
                                       pause_.musicSwitch(), pause_.soundSwitch(), pause_.hintsSwitch()})
            addControl(out, button);
        return;
    }
    if (news_.isShowing()) {
        addControl(out, news_.card());
        return;
    }
    if (store_.isOpen()) {
        addControl(out, store_.btnCloseWindow());
        for (pf::ui::ScrollView* list : {store_.storeScroll1(), store_.storeScroll2()}) {
            if (!list) continue;
            const pf::Rect shown = list->getViewRectInWorld();
            for (int n = 1; n <= StoreWindow::ITEM_COUNT; ++n) {
                CustomButton* item = store_.item(n);
                bool inList = false;
                for (const pf::Node* up = item; up && !inList; up = up->getParent()) inList = up == list;
                if (inList) addControl(out, item, &shown);
            }
        }
        return;
    }
    if (extraTime_.state() != ExtraTimeWindow::State::Closed) {
        addControl(out, extraTime_.btnTimeClose());
        for (int offer = 1; offer <= 3; ++offer) addControl(out, extraTime_.timeOption(offer));
        return;
    }
    addControl(out, topBar_.btnTime());
    addControl(out, pause_.pauseButton());
    for (pf::Ref* tub : *tubs_.btnScoopArr()) addControl(out, static_cast<pf::Node*>(tub));
    for (int shape = 1; shape <= 3; ++shape) addControl(out, cones_.coneButton(shape));
    for (int family = shop_floor::BOTTLES; family <= shop_floor::WAFER; ++family) {
        addControl(out, toppings_.familyButton(family));
        for (pf::Ref* topping : *toppings_.familyArr(family)) addControl(out, static_cast<pf::Node*>(topping));
    }
    for (pf::Ref* cone : *cones_.coneArr()) addControl(out, static_cast<pf::Node*>(cone));
    // The drop targets: each waiting customer with its order bubble, and the dustbin. A customer counts
    // where it shows, above the counter: the tubs and the table stand over the rest of its picture.
    const pf::Rect aboveCounter(-10000, floor_layout::COUNTER_TOP_Y, 20000, 10000);
    for (int slot = 1; slot <= 3; ++slot) {
        pf::Sprite* customer = customers_.customer(slot);
        if (!CustomerSlots::isUnserved(customer)) continue;
        addControl(out, customer, &aboveCounter);
        addControl(out, customer->getChildByName("grid"));
    }
    addControl(out, drag_.dustBin());
}
