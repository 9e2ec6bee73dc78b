/*
 * Reads the matrix, scale and offset together as a copy, which later changes to the context leave
 * untouched.
 */
#include "Graphics/DeviceGrid.h"

DeviceGrid DeviceGrid::of(cairo_t* cr)
{
    DeviceGrid grid;
    cairo_get_matrix(cr, &grid.matrix);
    cairo_surface_t* target = cairo_get_group_target(cr);
    cairo_surface_get_device_scale(target, &grid.scaleX, &grid.scaleY);
    cairo_surface_get_device_offset(target, &grid.offsetX, &grid.offsetY);
    return grid;
}
