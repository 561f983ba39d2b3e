"""Small helpers shared by the picture generators (gen_*.py).

The .svg files are the sources that get rendered; these scripts only
exist so that the many poses of one character stay consistent.
Run a generator with python3 from this folder to rewrite its .svg files."""
import math

OUT = '#000000'


def fk(start, angles, lengths):
    """Joint positions of a limb. Angle 0 points straight down, positive
    angles swing towards +x, 180 points straight up."""
    x, y = start
    pts = [(x, y)]
    for a, l in zip(angles, lengths):
        r = math.radians(a)
        x += l * math.sin(r)
        y += l * math.cos(r)
        pts.append((x, y))
    return pts


def rot(p, angle, centre):
    """Rotate point p about centre by angle degrees (positive = clockwise on screen)."""
    r = math.radians(angle)
    dx, dy = p[0] - centre[0], p[1] - centre[1]
    return (centre[0] + dx * math.cos(r) - dy * math.sin(r),
            centre[1] + dx * math.sin(r) + dy * math.cos(r))


def f(v):
    return ('%.1f' % v).rstrip('0').rstrip('.')


def poly(pts):
    return 'M' + ' L'.join('%s %s' % (f(x), f(y)) for x, y in pts)


def limb(pts, colour, width, outline=3):
    """A limb drawn as a thick line with a dark outline."""
    d = poly(pts)
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>\n'
            '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>\n'
            % (d, OUT, f(width + 2 * outline), d, colour, f(width)))


def circle(c, r, fill, sw=3):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>\n' % (
        f(c[0]), f(c[1]), f(r), fill, OUT, f(sw))


def shoe(foot, toward, fill='#000000'):
    """A shoe at the end of a leg, pointing sideways by toward (-1 or 1)."""
    x, y = foot
    return '<ellipse cx="%s" cy="%s" rx="9" ry="5" fill="%s" stroke="%s" stroke-width="2"/>\n' % (
        f(x + 3 * toward), f(y + 1), fill, OUT)


def svg(w, h, comment, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <!-- %s -->\n%s</svg>\n' % (w, h, w, h, comment, body))
