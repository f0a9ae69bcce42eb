#pragma once
#include "meta/back_key.hpp"

namespace hive {
class GameObject;
}

namespace stackhive {

// A full-screen screen of the menu: a dimmed backdrop that takes every touch, a card `height` units
// high, its title and a round close button named `closeName` at the card's corner that hides the
// screen again. Built hidden.
hive::GameObject* MenuCard(const char* name, hive::GameObject* canvas, const char* title, const char* closeName,
                           float height);

// A screen that back closes as a press of its button `closeName` does.
BackKey::Screen ClosedBy(hive::GameObject* panel, const char* closeName);

}  // namespace stackhive
