// An item button of the store: its price and whether it has been bought.
#pragma once
#include <string>

#include "ui/Button.h"

class CustomButton : public pf::ui::Button {
public:
    // A button whose normal picture is the file at `path`, with no pressed or disabled picture.
    static CustomButton* create(const std::string& path);
    CustomButton() = default;
    ~CustomButton() override = default;

    void setPrice(int value) { price = value; }
    int getPrice() const { return price; }
    void setIsPurchased(bool value) { isPurchased = value; }
    bool getIsPurchased() const { return isPurchased; }

    const char* getDumpClassName() const override { return "CustomButton"; }
    void dumpFields(pf::DumpFields& fields) const override;

    int price = 0;
    bool isPurchased = false;
};
