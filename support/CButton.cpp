/*
 * Passes each update on to the callback; the time step is ignored.
 */
#include "support/CButton.h"

CButton* CButton::create() {
    return eng::makeAutoreleased<CButton>();
}

void CButton::update(float dt) {
    (void)dt;
    if (callback_) callback_();
}
