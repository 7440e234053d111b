// A surface's device context: the GDI draws straight into the surface's
// pixels in its own format; the surface stays locked until ReleaseDC.
#include "ddraw_objects.h"
#include "faults.h"
#include "gdi_objects.h"

HRESULT IDirectDrawSurface::GetDC(HDC* dc)
{
    wb::SurfaceObject* self = wb::surfaceObject(this);
    if (!dc)
        return DDERR_INVALIDPARAMS;
    *dc = nullptr;
    if (wb::faultInjected("GetDC"))
        return DDERR_CANTCREATEDC;
    if (self->lost())
        return DDERR_SURFACELOST;
    if (self->dc)
        return DDERR_DCALREADYCREATED;
    if (self->locked)
        return DDERR_SURFACEBUSY;
    if (self->drawsIntoWindow())
        return DDERR_CANTCREATEDC;
    // What the GDI draws is marked where it lands; copies held back from
    // here are drawn first.
    wb::beforeSourceChanges(self, self->whole());
    self->writes.wrote(self->whole());
    auto* context = new wb::DeviceContext;
    context->surface = self;
    self->dc = context;
    // The GDI may draw anywhere until the context is released.
    self->opaqueRuns.forgetAll();
    *dc = wb::registerContext(context);
    return DD_OK;
}

HRESULT IDirectDrawSurface::ReleaseDC(HDC dc)
{
    wb::SurfaceObject* self = wb::surfaceObject(this);
    wb::DeviceContext* context = wb::findContext(dc);
    if (!context || context != self->dc)
        return DDERR_NODC;
    wb::destroyContext(context);
    self->dc = nullptr;
    self->writes.wrote(self->whole());
    self->changed();
    return DD_OK;
}
