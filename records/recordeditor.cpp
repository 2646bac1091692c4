#include "mainwindow/brevant.h"

// Not built yet: the slots stay connected and do nothing.
void Brevant::newRecord() {}
void Brevant::changeToNewUserPage() {}
void Brevant::deleteUser() {}
void Brevant::updateUser() {}
