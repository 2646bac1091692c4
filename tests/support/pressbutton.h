#ifndef PRESSBUTTON_H
#define PRESSBUTTON_H

class QAbstractButton;

// Clicks the button as a user would; a missing or disabled button fails the test instead,
// so that no gesture lands where the user could not make it.
void pressButton(QAbstractButton *button);

#endif // PRESSBUTTON_H
