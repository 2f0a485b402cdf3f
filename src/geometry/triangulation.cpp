#include "geometry/triangulation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>

#include "core/errors.h"

namespace platform {

double ClockwiseArea(std::span<const glm::vec2> outline) {
    double sum = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i];
        const glm::vec2 b = outline[(i + 1) % outline.size()];
        sum += (double(b.x) - a.x) * (double(b.y) + a.y);
    }
    return sum;
}

std::optional<std::size_t> FirstNonFinitePoint(std::span<const glm::vec2> outline) {
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (!std::isfinite(outline[i].x) || !std::isfinite(outline[i].y)) {
            return i;
        }
    }
    return std::nullopt;
}

namespace {

// Twice the signed area of the corner a, b, c: positive when it turns counter-clockwise
// (x right, y up), negative clockwise, zero in a line. Differences and products of floats are
// exact in double, so only the last subtraction rounds.
double Turn(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// Ear clipping over a ring of the outline's points (consecutive repeats left out). Corners wait
// in a queue, in ring order at first; a corner whose neighbour is clipped goes to the back, so
// that ears are taken every other corner round the ring and triangles stay small and even.
// Whether a corner is an ear changes only when a neighbour is clipped (for a simple outline), so
// a corner found not to be one waits until then. Corners that are not convex are the only ones
// that can lie inside an ear; a grid over the points finds those near an ear quickly. When the
// queue runs dry (a self-crossing outline, or rounding), every corner is tested afresh a few
// times, and after that one corner is clipped regardless.
class EarClipper {
  public:
    EarClipper(std::span<const glm::vec2> outline, std::vector<std::uint32_t>& triangles)
        : _outline(outline), _triangles(triangles) {}

    void Run() {
        BuildRing();
        const std::uint32_t count = static_cast<std::uint32_t>(_ring.size());
        if (count < 3) {
            return;
        }
        // An outline without area counts as clockwise. Left-out repeats add nothing to the sum.
        _winding = ClockwiseArea(_outline) >= 0.0 ? -1.0 : 1.0;
        for (std::uint32_t node = 0; node < count; ++node) {
            _prev.push_back(node == 0 ? count - 1 : node - 1);
            _next.push_back(node + 1 == count ? 0 : node + 1);
        }
        BuildGrid();
        _triangles.reserve(3 * (std::size_t(count) - 2));
        _flags.assign(count, 0);
        _version.assign(count, 0);
        _queue.reserve(3 * std::size_t(count));
        for (std::uint32_t node = 0; node < count; ++node) {
            Touch(node);
        }
        ClipEars(count);
    }

  private:
    // ---- Ring ----
    enum Flag : std::uint8_t { kRemoved = 1, kConvex = 2 };

    void BuildRing() {
        for (std::uint32_t i = 0; i < _outline.size(); ++i) {
            if (_ring.empty() || _outline[i] != _outline[_ring.back()]) {
                _ring.push_back(i);
            }
        }
        while (_ring.size() > 1 && _outline[_ring.back()] == _outline[_ring.front()]) {
            _ring.pop_back();
        }
        _points.reserve(_ring.size());
        for (std::uint32_t index : _ring) {
            _points.push_back(_outline[index]);
        }
    }

    glm::vec2 Point(std::uint32_t node) const { return _points[node]; }
    // The corner's turn, positive when it turns the way the outline runs.
    double CornerTurn(std::uint32_t node) const {
        return _winding * Turn(Point(_prev[node]), Point(node), Point(_next[node]));
    }

    // Re-reads whether the corner is convex and queues it for an ear test (its earlier place in
    // the queue lapses).
    void Touch(std::uint32_t node) {
        const bool convex = CornerTurn(node) > 0.0;
        _flags[node] = convex ? kConvex : 0;
        if (convex) {
            RemoveBlocker(node);
        } else {
            AddBlocker(node);
        }
        _queue.push_back({node, ++_version[node]});
    }

    void Remove(std::uint32_t node) {
        const std::uint32_t prev = _prev[node];
        const std::uint32_t next = _next[node];
        _next[prev] = next;
        _prev[next] = prev;
        RemoveBlocker(node);
        _flags[node] = kRemoved;
        _someNode = next;
        Touch(prev);
        Touch(next);
    }

    // Adds the triangle wound the way the outline runs; a triangle without area is left out.
    void Emit(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const double turn = _winding * Turn(Point(a), Point(b), Point(c));
        if (turn == 0.0) {
            return;
        }
        if (turn < 0.0) {
            std::swap(b, c);
        }
        _triangles.push_back(_ring[a]);
        _triangles.push_back(_ring[b]);
        _triangles.push_back(_ring[c]);
    }

    // ---- Grid of the corners that are not convex, to find those near an ear ----
    static constexpr std::uint32_t kNoSlot = ~std::uint32_t(0);

    // Lays a grid over the points; each cell has room for the points that fall in it.
    void BuildGrid() {
        const std::size_t count = _ring.size();
        glm::vec2 low = Point(0), high = Point(0);
        for (std::uint32_t node = 1; node < count; ++node) {
            low = glm::min(low, Point(node));
            high = glm::max(high, Point(node));
        }
        _gridLow = low;
        // About two points per cell, cells as square as the outline allows.
        const double cells = std::max<double>(1.0, double(count) / 2.0);
        const double width = double(high.x) - low.x;
        const double height = double(high.y) - low.y;
        const double side = width > 0.0 && height > 0.0 ? std::sqrt(width * height / cells)
                                                        : std::max(width, height) / cells;
        _columns = CellsAlong(width, side, count);
        _rows = CellsAlong(height, side, count);
        _toColumn = width > 0.0 ? _columns / width : 0.0;
        _toRow = height > 0.0 ? _rows / height : 0.0;

        _cellOf.resize(count);
        _cellStart.assign(std::size_t(_columns) * _rows + 1, 0);
        for (std::uint32_t node = 0; node < count; ++node) {
            _cellOf[node] = Cell(Column(Point(node).x), Row(Point(node).y));
            ++_cellStart[_cellOf[node] + 1];
        }
        for (std::size_t cell = 1; cell < _cellStart.size(); ++cell) {
            _cellStart[cell] += _cellStart[cell - 1];
        }
        _cellLive.assign(_cellStart.size() - 1, 0);
        _cellItems.resize(count);
        _slot.assign(count, kNoSlot);
    }

    void AddBlocker(std::uint32_t node) {
        if (_slot[node] != kNoSlot) {
            return;
        }
        const std::uint32_t cell = _cellOf[node];
        _slot[node] = _cellStart[cell] + _cellLive[cell]++;
        _cellItems[_slot[node]] = node;
        ++_blockerCount;
    }

    void RemoveBlocker(std::uint32_t node) {
        if (_slot[node] == kNoSlot) {
            return;
        }
        const std::uint32_t cell = _cellOf[node];
        const std::uint32_t moved = _cellItems[_cellStart[cell] + --_cellLive[cell]];
        _cellItems[_slot[node]] = moved;
        _slot[moved] = _slot[node];
        _slot[node] = kNoSlot;
        --_blockerCount;
    }

    // Cells of `side` along an extent, from 1 to `limit`.
    static int CellsAlong(double extent, double side, std::size_t limit) {
        if (!(extent > 0.0 && side > 0.0)) {
            return 1;
        }
        return int(std::clamp(std::ceil(extent / side), 1.0, double(limit)));
    }

    int Column(float x) const {
        return std::min(_columns - 1, int((double(x) - _gridLow.x) * _toColumn));
    }
    int Row(float y) const { return std::min(_rows - 1, int((double(y) - _gridLow.y) * _toRow)); }
    std::uint32_t Cell(int column, int row) const {
        return std::uint32_t(row) * std::uint32_t(_columns) + std::uint32_t(column);
    }

    // ---- Ears ----
    // A convex corner with no corner that is not convex inside or on its triangle (points at
    // the triangle's own corners aside).
    bool IsEar(std::uint32_t node) const {
        if ((_flags[node] & kConvex) == 0) {
            return false;
        }
        if (_blockerCount == 0) {
            return true;
        }
        const std::uint32_t prev = _prev[node];
        const std::uint32_t next = _next[node];
        const glm::vec2 a = Point(prev), b = Point(node), c = Point(next);
        const glm::vec2 low = glm::min(a, glm::min(b, c));
        const glm::vec2 high = glm::max(a, glm::max(b, c));
        const int lastColumn = Column(high.x), lastRow = Row(high.y);
        for (int row = Row(low.y); row <= lastRow; ++row) {
            for (int column = Column(low.x); column <= lastColumn; ++column) {
                const std::uint32_t cell = Cell(column, row);
                const std::uint32_t end = _cellStart[cell] + _cellLive[cell];
                for (std::uint32_t i = _cellStart[cell]; i < end; ++i) {
                    const std::uint32_t other = _cellItems[i];
                    if (other == prev || other == next) {
                        continue;
                    }
                    const glm::vec2 p = Point(other);
                    if (p.x < low.x || p.x > high.x || p.y < low.y || p.y > high.y) {
                        continue;
                    }
                    if (_winding * Turn(a, b, p) >= 0.0 && _winding * Turn(b, c, p) >= 0.0 &&
                        _winding * Turn(c, a, p) >= 0.0 && p != a && p != b && p != c) {
                        return false;
                    }
                }
            }
        }
        return true;
    }

    void ClipEars(std::uint32_t remaining) {
        // Fresh tests of every corner when the queue runs dry, before clipping regardless.
        constexpr int kRetests = 2;
        int retestsLeft = kRetests;
        std::size_t head = 0;
        while (remaining > 3) {
            if (head == _queue.size()) {
                if (retestsLeft > 0) {
                    --retestsLeft;
                    std::uint32_t node = _someNode;
                    do {
                        _queue.push_back({node, _version[node]});
                        node = _next[node];
                    } while (node != _someNode);
                } else {
                    ClipRegardless(_someNode);
                    --remaining;
                }
                continue;
            }
            const Candidate candidate = _queue[head++];
            const std::uint32_t node = candidate.node;
            if ((_flags[node] & kRemoved) == 0 && candidate.version == _version[node] &&
                IsEar(node)) {
                Emit(_prev[node], node, _next[node]);
                Remove(node);
                --remaining;
            }
        }
        Emit(_prev[_someNode], _someNode, _next[_someNode]);
    }

    // Takes one corner when no ear can be found: the first from `from` on that is convex or in
    // a line with its neighbours (no triangle then), else `from` itself.
    void ClipRegardless(std::uint32_t from) {
        std::uint32_t chosen = from;
        for (std::uint32_t at = from;;) {
            if (CornerTurn(at) >= 0.0) {
                chosen = at;
                break;
            }
            at = _next[at];
            if (at == from) {
                break;
            }
        }
        Emit(_prev[chosen], chosen, _next[chosen]);
        Remove(chosen);
    }

    std::span<const glm::vec2> _outline;
    std::vector<std::uint32_t>& _triangles;
    std::vector<std::uint32_t> _ring;  // outline indices of the ring's points
    std::vector<glm::vec2> _points;    // the ring's points
    std::vector<std::uint32_t> _prev, _next;
    std::vector<std::uint8_t> _flags;
    std::uint32_t _someNode = 0;  // a corner still in the ring

    // Corners waiting for an ear test; an entry lapses when its corner is touched again.
    struct Candidate {
        std::uint32_t node;
        std::uint32_t version;
    };
    std::vector<Candidate> _queue;
    std::vector<std::uint32_t> _version;  // per point, bumped at every touch
    double _winding = -1.0;               // -1 clockwise, +1 counter-clockwise
    int _blockerCount = 0;                // remaining corners that are not convex
    glm::vec2 _gridLow{0.0f};
    int _columns = 1, _rows = 1;
    double _toColumn = 0.0, _toRow = 0.0;   // cells per world unit
    std::vector<std::uint32_t> _cellOf;     // per point
    std::vector<std::uint32_t> _cellStart;  // per cell, its first entry in _cellItems
    std::vector<std::uint32_t> _cellLive;   // per cell, its corners that are not convex
    std::vector<std::uint32_t> _cellItems;  // those corners, cell by cell
    std::vector<std::uint32_t> _slot;       // per point, its entry in _cellItems or kNoSlot
};

}  // namespace

void TriangulateOutline(std::span<const glm::vec2> outline, std::vector<std::uint32_t>& triangles) {
    triangles.clear();
    if (const auto bad = FirstNonFinitePoint(outline)) {
        throw EngineError("outline point " + std::to_string(*bad) +
                          " is not a finite number; expected finite x and y");
    }
    EarClipper(outline, triangles).Run();
}

}  // namespace platform
