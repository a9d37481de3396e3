/*
 * Manages the vertex array behind a drawable: Allocate sizes it, SetData fills it one vertex at a
 * time, and the destructor frees it.
 */
#include "Render/RenderData.h"

#include "Log/Assert.h"

namespace Ravelin {

RenderData::RenderData(std::uint32_t vertexCount)
{
    Allocate(vertexCount);
}

RenderData::~RenderData()
{
    delete[] mVertexData;
}

void RenderData::Allocate(std::uint32_t count)
{
    delete[] mVertexData;
    // A count of zero leaves a null array, which SetData turns away.
    mVertexData = count > 0 ? new Vertex[count] : nullptr;
    mVertexCount = count;
}

void RenderData::SetData(std::uint32_t index, float x, float y, float z, float u, float v)
{
    RV_ASSERT(mVertexData != nullptr, "mVertexData==NULL (RenderData::SetData)");
    RV_ASSERT(index < mVertexCount, "RenderData::SetData (index>=mVertexCount)");
    // Past the asserts, a bad index is dropped, not written.
    if (mVertexData == nullptr || index >= mVertexCount)
        return;
    Vertex& vx = mVertexData[index];
    vx.x = x;
    vx.y = y;
    vx.z = z;
    vx.colour = 0xFFFFFFFF;
    vx.u = u;
    vx.v = v;
}

} // namespace Ravelin
