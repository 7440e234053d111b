// The pasture on real surfaces: a clean world and the surfaces of
// testsurfaces::Surfaces together.
#pragma once

#include "media/surfaces.h"
#include "pasture.h"

namespace testscene {

class Scene : public testsurfaces::Surfaces {
  protected:
    void SetUp() override
    {
        testpasture::resetPasture();
        setUpSurfaces();
    }
    void TearDown() override
    {
        testpasture::resetPasture();
        tearDownSurfaces();
    }
};

} // namespace testscene
