// Readable orders: the toppings of an order drawn a size larger in its bubble, each with a thin dark outline.
#pragma once

class Cone;

namespace readable_orders {
// How much larger an order's toppings are drawn, and the outline's width as a share of a topping's size.
inline constexpr float ENLARGED = 1.25f;
inline constexpr float OUTLINE = 1.12f;
// The outline's name under each topping.
inline constexpr const char* OUTLINE_NAME = "outline";

// With readable orders on: every topping of the order cone (the toppings a customer wants, found by
// their tags) is drawn larger, over a dark copy of itself a little larger still. The scoop, the cone
// and what the order asks for stay as they were.
void enlargeToppings(Cone* order);
} // namespace readable_orders
