// News of what a level opens: on a level that first offers a topping family or a cone shape, a card
// names it ("New: fruit!") as the floor comes in, holding the floor still until a tap or a moment passes.
#pragma once
#include <string>

namespace pf {
class Label;
class Node;
class Sprite;
}

class NewsCard {
public:
    // How long the card stays unless tapped away.
    static constexpr float SHOW_SECONDS = 2.5f;

    // The card stands on `floor`.
    explicit NewsCard(pf::Node& floor) : floor_(floor) {}
    NewsCard(const NewsCard&) = delete;
    NewsCard& operator=(const NewsCard&) = delete;

    // For `level`: when the news is due, the card comes up once the floor has faded in; nothing
    // is built otherwise.
    void build(int level);
    bool isShowing() const { return showing_; }
    // The card goes and the floor carries on.
    void close();

    pf::Sprite* card() const { return card_; }
    const std::string& news() const { return news_; }

private:
    void show();
    // Holds every timer and action of the floor, the card's own apart, or lets them go again.
    void holdFloor(pf::Node& node, bool hold);

    pf::Node& floor_;
    pf::Sprite* card_ = nullptr;
    std::string news_;
    int level_ = 0;
    bool showing_ = false;
};
