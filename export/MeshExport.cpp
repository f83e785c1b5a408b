#include "ExportRequests.h"
#include "MeshFile.h"
#include "NumberText.h"

ExportOutcome exportMesh(const DSurface& surface, const MeshRequest& request)
{
    const GridMesh mesh = sampleGridMesh(surface);
    ExportOutcome outcome;
    outcome.file = writeWholeFile(request.path, request.kind == MeshKind::stl ? encodeStl(mesh) : encodeObj(mesh));
    if (!outcome.file.ok()) {
        outcome.result = ExportOutcome::Result::notWritten;
        outcome.path = request.path;
    }
    outcome.facesLeftOut = mesh.leftOut;
    outcome.faceCount = mesh.nu * mesh.nv;
    return outcome;
}

std::string facesLeftOutText(const ExportOutcome& outcome)
{
    return formatInt(outcome.facesLeftOut) + " of " + formatInt(outcome.faceCount) +
           " faces were left out: some of their points could not be evaluated or are not finite";
}
