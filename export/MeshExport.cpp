#include "DSurface.h"
#include "ExportRequests.h"
#include "MeshFile.h"
#include "NumberText.h"

ExportOutcome exportMesh(DSurface& surface, const MeshRequest& request)
{
    const TriangleMesh* triangles = surface.triangleMesh();
    if (triangles != nullptr) {
        surface.bringVerticesUpToDate();
        triangles = surface.triangleMesh();
    }
    const PolygonMesh mesh = triangles != nullptr ? trianglePolygonMesh(*triangles) : gridPolygonMesh(surface);
    ExportOutcome outcome;
    outcome.file = writeWholeFile(request.path, request.kind == MeshKind::stl ? encodeStl(mesh) : encodeObj(mesh));
    if (!outcome.file.ok()) {
        outcome.result = ExportOutcome::Result::notWritten;
        outcome.path = request.path;
    }
    outcome.facesLeftOut = mesh.leftOut;
    outcome.faceCount = mesh.faceCount;
    outcome.pointsJoined = mesh.pointsJoined;
    outcome.facesDropped = mesh.facesDropped;
    return outcome;
}

std::vector<std::string> meshOutcomeLines(const ExportOutcome& outcome)
{
    std::vector<std::string> lines;
    if (outcome.facesLeftOut > 0)
        lines.push_back(formatInt(outcome.facesLeftOut) + " of " + formatInt(outcome.faceCount) +
                        " faces were left out: some of their points could not be evaluated or are not finite");
    if (outcome.pointsJoined > 0)
        lines.push_back(formatInt(outcome.pointsJoined) +
                        " points where the surface meets itself (its seams, its poles) were joined" +
                        (outcome.facesDropped > 0
                             ? ", and " + formatInt(outcome.facesDropped) + " faces that joining collapsed were dropped"
                             : std::string()));
    return lines;
}
