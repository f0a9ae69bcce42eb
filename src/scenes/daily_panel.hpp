#pragma once

namespace hive {
class GameObject;
}

namespace stackhive {

// The daily-reward screen and its timer: seven day buttons (Day1 to Day7) mixing cash and diamonds,
// the diamonds claimed so far, the countdown to the next claim, the claim button and the close
// button. The screen is built hidden; the timer opens it when the menu starts with a claim ready. A claimed
// day's cash flies to `cashTarget`, the wallet.
hive::GameObject* BuildDailyPanel(hive::GameObject* canvas, hive::GameObject* cashTarget);

}  // namespace stackhive
