#include "ui/key_get.h"

int key_get()
{
    return 27;
}
