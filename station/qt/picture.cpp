#include "station/qt/picture.h"
