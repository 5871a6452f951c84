// Customers and their orders: the arrivals, the ten looks with their idle animations, and the drawn order.
#include "shop/CustomerSlots.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "base/Array.h"
#include "base/Rand48.h"
#include "levels/LevelInfo.h"
#include "levels/SelectionScene.h"
#include "scene/Sprite.h"
#include "services/Clock.h"
#include "shop/BtnScoop.h"
#include "shop/Cone.h"
#include "shop/CustomerSeed.h"
#include "shop/FloorLayout.h"
#include "shop/Ingredient.h"
#include "shop/PieceList.h"
#include "shop/ReadableOrders.h"
#include "common/MenuAnimations.h"
#include "shop/ScoopTubs.h"
#include "shop/Scoop.h"
#include "shop/ShopFloor.h"
#include "shop/ToppingTable.h"

using namespace floor_layout;

namespace {

// The three counter slots: where each customer stops.
constexpr std::array<float, 3> SLOT_STOP_X{114.61676f, 420.87357f, 731.349f};
// Both entry points lie beyond the outermost stops. A customer coming from the right to slot 1
// covers about 940 units in the one second of its walk.
constexpr float ENTER_LEFT_X = -180.6724f;
constexpr float ENTER_RIGHT_X = 1054.4794f;

// bodyY is a height on the floor; the other points are in the body's own space, because the eyes,
// faces and bubble are its children.
struct Look {
    float bodyY = 0;
    pf::Vec2 eyesRest;
    // Looks 1 to 3 have paths of their own; looks 4 to 10 share one pattern through P1, P2, P3.
    pf::Vec2 p1, p2, p3;
    pf::Vec2 sad, eyelids, bubble;
};

// Look n is row n - 1, and the number also picks the picture folder. The size must agree with the
// drawModulo(10) in createCustomer. Empty points are ones that pupilPath does not use for that
// look.
constexpr std::array<Look, 10> LOOKS{{
    {373.40228f,
     {65.80725f, 223.63223f},
     {64.1199f, 221.6355f},
     {},
     {},
     {65.80722f, 185.69455f},
     {65.80728f, 223.6322f},
     {188.86273f, 239}},
    {349.44168f,
     {91.11771f, 275.54688f},
     {92.805115f, 273.55014f},
     {},
     {},
     {92.805084f, 247.59277f},
     {91.11777f, 275.54684f},
     {210.79858f, 293}},
    {343.4515f,
     {75.93143f, 339.4418f},
     {77.618774f, 339.4418f},
     {75.9314f, 335.4484f},
     {},
     {75.93146f, 297.5107f},
     {77.618835f, 337.44507f},
     {198.98718f, 325}},
    {389.376f,
     {74.24408f, 201.6684f},
     {70.869354f, 201.6684f},
     {77.618805f, 201.6684f},
     {74.24405f, 197.67493f},
     {69.18201f, 165.72745f},
     {74.24411f, 201.6684f},
     {202.36188f, 211}},
    {325.4811f,
     {89.43033f, 373.38596f},
     {89.43033f, 373.38596f},
     {92.80505f, 371.38925f},
     {87.74295f, 371.38925f},
     {92.805145f, 339.44174f},
     {87.74307f, 373.38596f},
     {209.11115f, 353}},
    {339.45807f,
     {65.80725f, 279.54028f},
     {65.80725f, 279.54028f},
     {65.80725f, 275.54684f},
     {70.86932f, 277.54352f},
     {60.74524f, 245.59619f},
     {67.49469f, 281.53702f},
     {187.17529f, 291}},
    {373.40228f,
     {65.80725f, 223.63222f},
     {65.80725f, 223.63222f},
     {67.49463f, 221.63548f},
     {64.1199f, 223.63216f},
     {65.80734f, 185.6947f},
     {65.80731f, 223.63226f},
     {182.11316f, 239}},
    {319.49094f,
     {89.43042f, 381.37277f},
     {89.43042f, 381.37277f},
     {94.49249f, 379.3761f},
     {87.74301f, 379.3761f},
     {91.11786f, 345.43204f},
     {89.43039f, 379.37616f},
     {205.73614f, 367}},
    {323.4844f,
     {82.68094f, 319.4746f},
     {82.68094f, 319.4746f},
     {86.055664f, 319.4746f},
     {79.306244f, 315.4812f},
     {80.99365f, 287.52728f},
     {82.68091f, 321.47134f},
     {200.67401f, 329}},
    {319.49097f,
     {91.11774f, 379.3761f},
     {91.11774f, 379.3761f},
     {87.74304f, 377.3794f},
     {92.805115f, 377.3794f},
     {91.11783f, 345.4321f},
     {91.11777f, 381.37283f},
     {204.04877f, 367}},
}};

// The pupils' path of a look, repeated for ever.
pf::ActionInterval* pupilPath(int look, const Look& l) {
    // Every move goes to a fixed point, so the pupils do not drift however often the path repeats.
    // One round lasts 3.7 s for look 1, 2.2 s for look 2, 3.2 s for look 3 and 5.6 s for the
    // others.
    switch (look) {
    case 1:
        return pf::Sequence::create(pf::MoveTo::create(0.3f, l.eyesRest), pf::DelayTime::create(0.2f),
                                    pf::MoveTo::create(0.2f, l.p1), pf::DelayTime::create(3));
    case 2:
        return pf::Sequence::create(pf::MoveTo::create(0.1f, l.p1), pf::MoveTo::create(0.1f, l.eyesRest),
                                    pf::DelayTime::create(2));
    case 3:
        return pf::Sequence::create(pf::DelayTime::create(1), pf::MoveTo::create(0.1f, l.p1),
                                    pf::MoveTo::create(0.1f, l.p2), pf::DelayTime::create(2));
    default:
        return pf::Sequence::create(pf::DelayTime::create(1), pf::MoveTo::create(0.2f, l.p1),
                                    pf::MoveTo::create(0.2f, l.p2), pf::DelayTime::create(2),
                                    pf::MoveTo::create(0.2f, l.p3), pf::DelayTime::create(2));
    }
}

// The customers' 48-bit generator, as a non-negative value modulo n.
int drawModulo(int n) { return int(pf::rand48::next() % n); }

} // namespace

int CustomerSlots::slotOf(const pf::Sprite* customer) const {
    // The null test matters because an empty slot also holds null and would otherwise match a null
    // customer.
    for (int slot = 1; slot <= 3; ++slot)
        if (customer && customers_[size_t(slot - 1)] == customer) return slot;
    return 0;
}

// Visibility doubles as the served mark: a hidden customer counts as served even while its slot
// still points to it.
bool CustomerSlots::isUnserved(const pf::Sprite* customer) { return customer && customer->isVisible(); }

void CustomerSlots::sendToSlot(int slot) {
    pf::Sprite*& field = customers_[size_t(slot - 1)];
    // The served customer this one replaces has been hidden since; it leaves the floor at the end of the frame.
    if (field) {
        // The retain is balanced by the autorelease, so the old customer comes off the floor now,
        // yet its memory lasts until the pool is emptied and pointers to it still work for the
        // rest of this step.
        field->retain();
        field->autorelease();
        field->removeFromParent();
    }
    // The slot still points to the old customer while createCustomer counts the unserved ones.
    // That pointer is still valid thanks to the autorelease above, and a hidden customer adds
    // nothing to the count.
    pf::Sprite* body = createCustomer(slot);
    field = body;
    // Drawn after createCustomer, which seeds the generator. The draws form one fixed sequence per
    // seed, so adding or moving one changes the results of those after it.
    const int side = 1 + drawModulo(2);
    body->setPositionX(side == 1 ? ENTER_LEFT_X : ENTER_RIGHT_X);
    // Only x changes on the walk, as the height comes from the look. The callback carries the slot
    // number and looks the customer up on arrival, so the slot must already have been filled, as
    // it is above.
    body->runAction(pf::Sequence::create(pf::EaseExponentialOut::create(pf::MoveTo::create(
                                             1.0f, pf::Vec2(SLOT_STOP_X[size_t(slot - 1)], body->getPositionY()))),
                                         pf::CallFunc::create([this, slot] { popUpDemand(slot); })));
    playEffect("sound/customer come.mp3");
}

void CustomerSlots::popUpDemand(int slot) {
    playEffect("sound/customer served - 3.mp3");
    // The slot must hold a customer with its bubble; neither is checked for null here.
    pf::Sprite* waiting = customer(slot);
    pf::Node* bubble = waiting->getChildByName("grid");
    // The bubble folds up before it pops: a cone held over it no longer has it as its target.
    auto fold = pf::CallFunc::create([this, waiting] {
        // The hook is optional. It runs as the first step of the pop-up, before the scale changes,
        // so a listener can drop the bubble as its target first.
        if (bubbleFolds_) bubbleFolds_(waiting);
    });
    // Calm motion: the bubble fades in at its full size in the same half second, without the bounce.
    pf::Action* popUp = nullptr;
    if (calmMotion()) {
        // Lets the bubble pass its opacity on to its children, so that the order can fade in with
        // it.
        bubble->setCascadeOpacityEnabled(true);
        popUp =
            pf::Sequence::create(fold, pf::ScaleTo::create(0, 1), pf::FadeTo::create(0, 0), pf::FadeIn::create(0.5f));
    } else {
        // Folding to zero first gives the same pop whether the bubble was folded or already open.
        popUp = pf::Sequence::create(fold, pf::ScaleTo::create(0, 0),
                                     pf::EaseElasticOut::create(pf::ScaleTo::create(0.5f, 1)));
    }
    // The drag code looks for this tag when a cone is held over the bubble, and stops the pop-up
    // so that it cannot undo the target's scale.
    popUp->setTag(POP_UP_ACTION_TAG);
    bubble->runAction(popUp);
}

pf::Sprite* CustomerSlots::createCustomer(int) {
    // Every customer reseeds from the wall clock and its number in the level, so a script that fixes the
    // clock fixes the customers, while two made in the same or neighbouring seconds are drawn apart.
    int number = servedSoFar_() + 1;
    // With five customers served and two still waiting, the new one is number 5 + 1 + 2 = 8.
    // Customers sent within one second therefore get different numbers, since each fills its slot
    // before the next is made.
    for (const pf::Sprite* other : customers_) number += int(isUnserved(other));
    // Must come before every draw below: look, waits and order all follow from this seed, and so
    // does the side drawn later in sendToSlot.
    pf::rand48::seed(customer_seed::seedFor(pf::clock::now(), number));
    const int look = 1 + drawModulo(10);
    const Look& l = LOOKS[size_t(look - 1)];
    char path[96];

    std::snprintf(path, sizeof path, "PlayingScene/characters/%d/character%d.png", look, look);
    pf::Sprite* body = pf::Sprite::create(path);
    body->setName("character");
    body->setTag(look);
    // The body has only its height set here; sendToSlot gives it its starting x.
    floor_.addChild(body, 0);
    body->setPositionY(l.bodyY);

    std::snprintf(path, sizeof path, "PlayingScene/characters/%d/eyeBall.png", look);
    pf::Sprite* eyeBall = pf::Sprite::create(path);
    eyeBall->setName("eyeBall");
    eyeBall->setPosition(l.eyesRest);
    // The negative z puts the eyeball and the lens behind the body's picture, while the sad face
    // and the eyelids, added without a z, lie in front of it.
    body->addChild(eyeBall, -1);
    std::snprintf(path, sizeof path, "PlayingScene/characters/%d/lense.png", look);
    pf::Sprite* lense = pf::Sprite::create(path);
    lense->setName("lense");
    lense->setPosition(l.eyesRest);
    body->addChild(lense, -1);
    // Only the lens follows the path; the eyeball stays at the rest point.
    lense->runAction(pf::RepeatForever::create(pupilPath(look, l)));

    // Now and then the customer pulls a sad face.
    std::snprintf(path, sizeof path, "PlayingScene/characters/%d/sad.png", look);
    pf::Sprite* sad = pf::Sprite::create(path);
    sad->setName("sad");
    sad->setPosition(l.sad);
    body->addChild(sad);
    // Each wait is 10 to 18 whole seconds. With 12 and 15 drawn, the sad face first shows after 12
    // s, stays for 15 s, and the round repeats every 27 s.
    const float happyWait = float(10 + drawModulo(9));
    const float sadWait = float(10 + drawModulo(9));
    sad->runAction(
        pf::RepeatForever::create(pf::Sequence::create(pf::FadeOut::create(0), pf::DelayTime::create(happyWait),
                                                       pf::FadeIn::create(0), pf::DelayTime::create(sadWait))));

    // A blink of 0.4 s every 5.4 s.
    std::snprintf(path, sizeof path, "PlayingScene/characters/%d/closeEyes.png", look);
    pf::Sprite* eyeClose = pf::Sprite::create(path);
    eyeClose->setName("eyeClose");
    eyeClose->setPosition(l.eyelids);
    body->addChild(eyeClose);
    eyeClose->runAction(pf::RepeatForever::create(pf::Sequence::create(
        pf::FadeOut::create(0), pf::DelayTime::create(5), pf::FadeIn::create(0), pf::DelayTime::create(0.4f))));

    // The order bubble stays folded until the customer has reached the counter.
    pf::Sprite* bubble = pf::Sprite::create("PlayingScene/characters/grid.png");
    bubble->setPosition(l.bubble);
    bubble->setName("grid");
    body->addChild(bubble);
    bubble->setScale(0);
    // Draws from the generator seeded above, so the order is as repeatable as the look. The
    // toppings are enlarged only once the whole order is in the bubble.
    Cone* order = getRandomDemand();
    bubble->addChild(order);
    readable_orders::enlargeToppings(order);
    return body;
}

Cone* CustomerSlots::getRandomDemand() {
    Cone* cone = getRandomCone();
    auto add = [cone](pf::Node* item, int z) { cone->addChild(item, z); };
    // The size sets how far the order goes: 0 is a scoop alone, 1 adds a sauce, 2 a fruit as well,
    // and 3 also tries one of the last three families. If fruit is withheld, size 3 with sprinkles
    // drawn gives scoop, sauce and sprinkles.
    const int size = drawModulo(4);
    add(getRandomScoop(), SCOOP_SPOT.z);
    // Each flag is set together with the piece it stands for, so the flags and the picture of the
    // order agree.
    cone->hasScoop = true;
    if (size >= 1) {
        add(getRandomTopping(shop_floor::BOTTLES), TOPPING_ON_CONE[0].z);
        cone->hasBottle = true;
    }
    // Withheld fruit is left out without a replacement, and an order of size 3 still goes on to
    // the next step.
    if (size >= 2 && SelectionScene::levelInfo->getIsBtnFruitUnlock() == 1) {
        add(getRandomTopping(shop_floor::FRUIT), TOPPING_ON_CONE[1].z);
        cone->hasFruit = true;
    }
    if (size == 3) {
        // One of jelly, sprinkles and wafer; a family the level withholds leaves the order without it.
        const int family = drawModulo(3);
        LevelInfo* info = SelectionScene::levelInfo;
        // A withheld family is not drawn again. If only sprinkles are offered, about one order of
        // size 3 in three gets this last topping.
        if (family == 0 && info->getIsBtnJellyUnlock() == 1) {
            add(getRandomTopping(shop_floor::JELLY), TOPPING_ON_CONE[2].z);
            cone->hasJelly = true;
        } else if (family == 1 && info->getIsBtnSprinklesUnlock() == 1) {
            add(getRandomTopping(shop_floor::SPRINKLES), TOPPING_ON_CONE[3].z);
            cone->hasSprinkles = true;
        } else if (family == 2 && info->getIsBtnWaferUnlock() == 1) {
            add(getRandomTopping(shop_floor::WAFER), TOPPING_ON_CONE[4].z);
            cone->hasWafer = true;
        }
    }
    return cone;
}

// Makes a cone of every shape but draws only among the offered ones. Shape 1 is always offered, so
// the list is never empty when the draw is made.
Cone* CustomerSlots::getRandomCone() {
    pf::Array* candidates = pf::Array::create();
    for (size_t k = 0; k < SHAPES.size(); ++k) {
        Cone* cone = Cone::createWithSpriteFrameName(SHAPES[k].picture);
        // Half the cone's own height as y stands its base on the bubble's lower edge whatever the
        // shape, given the usual centred anchor: a picture 100 high has its centre at 50.
        cone->setPosition(61, cone->getContentSize().height / 2);
        cone->setTag(ORDER_CONE_TAG);
        cone->shapeName = SHAPES[k].shapeName;
        cone->hasScoop = false;
        cone->hasBottle = false;
        cone->hasFruit = false;
        cone->hasJelly = false;
        cone->hasSprinkles = false;
        cone->hasWafer = false;
        // Index 2 is shape 3, which gets the same overlay here as in ConeTable::placeCone, so a
        // wanted cone looks like a built one.
        if (k == 2) {
            pf::Sprite* overlay = pf::Sprite::create(SHAPE3_OVERLAY);
            overlay->setPosition(SHAPE3_OVERLAY_POSITION);
            cone->addChild(overlay, SHAPE3_OVERLAY_Z);
        }
        const bool offered = k == 0 || (k == 1 && SelectionScene::levelInfo->getIsSecondConeUnlock() == 1) ||
                             (k == 2 && SelectionScene::levelInfo->getIsThirdConeUnlock() == 1);
        if (offered) candidates->addObject(cone);
    }
    return static_cast<Cone*>(candidates->getRandomObject());
}

// The tub is only the model; what joins the order is the separate scoop made from it.
Scoop* CustomerSlots::getRandomScoop() {
    BtnScoop* tub = tubs_.randomUsableTub();
    return Scoop::ofTub(tub);
}

// Uses the same copying step as ConeTable::putTopping, so ordered and hand-placed toppings are
// made alike. For every family but the sauces, getRandomDemand checks the level's flag before
// calling this.
Ingredient* CustomerSlots::getRandomTopping(int family) {
    Ingredient* source = toppings_.randomUsable(family);
    return Ingredient::onConeCopy(source, family);
}
