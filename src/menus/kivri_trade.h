// The Kivri trade: the confirmation screen of an exchange between two members, and the exchange.
#pragma once

#include <cstdint>

#include "core/party.h"
#include "field/overlay.h"
#include "menus/menu_field.h"

namespace orv {

// Opens "KivriTradeMenu" for the picked Kivri (cursors 1, 2) and the target (cursors 3, 4); a
// picture that cannot be loaded leaves its slot empty.
void SetKivriTradeMenu(MenuField& f);
// One frame of the confirmation; a failing step ends the drawing for the frame.
void DrawKivriTradeMenu(MenuField& f);

// Exchanges every per-Kivri value of Kivri r + 1 of member m + 1 and Kivri r2 + 1 of member
// m2 + 1 (0-based cursors); nothing else changes, the cursors included. A cursor out of range fails
// before anything moves.
void TradeKivri(PartyState& party, int32_t& m, int32_t& r, int32_t& m2, int32_t& r2);

void KivriTradeMenuKeys(MenuField& f, int keyCode);

// The Kivri trade page.
extern const Overlay<MenuField> kKivriTradeMenu;

}  // namespace orv
