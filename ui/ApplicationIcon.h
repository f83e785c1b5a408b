#pragma once

#include <QIcon>

// The application's icon: the default surface, drawn by the program itself.
QIcon applicationIcon();
