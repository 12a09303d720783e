#include "engine/Debug.h"

int main() {
    engine::Debug::Log("Meadowmere");
    return 0;
}
