// Releasing the display's and the screens' objects: each only if present,
// and null afterwards, so a release may follow a partial set-up or run twice.
#pragma once

template <typename T>
void releaseObject(T*& object)
{
    if (object) {
        object->Release();
        object = nullptr;
    }
}
