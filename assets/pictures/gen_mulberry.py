"""Writes the seven mulberry-bush pictures (mon ... sun): the same two
children doing the chore of each day, in the same room with the mulberry
bush outside the window, and on Sunday walking to church.
Run: python3 gen_mulberry.py"""
import sys
sys.dont_write_bytecode = True  # keep the pictures folder free of caches
from figlib import fk, rot, f, limb, circle, shoe, svg

W, H = 640, 204
ARM = (20, 18)
LEG = (26, 26)
SKIN = '#FFFFFF'


def g(body, stroke=3):
    return ('  <g stroke="#000000" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round">\n%s  </g>\n'
            % (stroke, body))


def bush(cx, base, s=1.0):
    """The mulberry bush: a round green bush with purple berries."""
    out = ['  <g transform="translate(%s %s) scale(%s)">\n' % (f(cx), f(base), f(s))]
    out.append('    <rect x="-5" y="-16" width="10" height="16" fill="#AA5500" stroke="#000000" stroke-width="3"/>\n')
    out.append('    <path d="M-40 -14 Q-52 -30 -38 -42 Q-40 -62 -20 -62 Q-10 -78 8 -70 Q28 -76 34 -56 Q52 -50 44 -32 Q50 -16 34 -12 Q0 -6 -32 -12 Z"'
               ' fill="#00AA00" stroke="#000000" stroke-width="3" stroke-linejoin="round"/>\n')
    out.append('    <g fill="none" stroke="#55FF55" stroke-width="2.5" stroke-linecap="round">'
               '<path d="M-26 -48 q6 -6 12 -2"/><path d="M6 -60 q6 -4 12 0"/><path d="M-6 -34 q6 -6 12 -2"/></g>\n')
    for bx, by in ((-30, -28), (-16, -52), (-2, -40), (14, -56), (26, -36), (10, -24), (-18, -20), (34, -48), (-34, -40), (0, -62)):
        out.append('    <circle cx="%d" cy="%d" r="4" fill="#AA00AA" stroke="#000000" stroke-width="1.5"/>\n' % (bx, by))
    out.append('  </g>\n')
    return ''.join(out)


def room():
    out = ['  <rect x="0" y="0" width="640" height="204" fill="#FFFF55"/>\n']
    # wallpaper: small white flowers
    out.append('  <g fill="#FFFFFF">\n')
    for row, y in enumerate(range(18, 150, 34)):
        for x in range(10 + (row % 2) * 30, 640, 60):
            out.append('    <circle cx="%d" cy="%d" r="3"/>\n' % (x, y))
    out.append('  </g>\n')
    # skirting and floor boards
    out.append('  <rect x="0" y="158" width="640" height="46" fill="#AA5500"/>\n')
    out.append('  <g stroke="#000000" stroke-width="1.5">\n')
    for y in (172, 188):
        out.append('    <line x1="0" y1="%d" x2="640" y2="%d"/>\n' % (y, y))
    for x, y in ((60, 158), (220, 158), (400, 158), (560, 158), (140, 172), (320, 172), (480, 172), (20, 188), (260, 188), (600, 188)):
        out.append('    <line x1="%d" y1="%d" x2="%d" y2="%d"/>\n' % (x, y, x, y + (14 if y < 172 else 16)))
    out.append('  </g>\n')
    out.append('  <rect x="-2" y="150" width="644" height="9" fill="#FFFFFF" stroke="#000000" stroke-width="2"/>\n')
    # window on the left with the mulberry bush outside
    out.append('  <rect x="26" y="20" width="96" height="100" fill="#FFFFFF" stroke="#000000" stroke-width="3"/>\n')
    out.append('  <clipPath id="pane"><rect x="33" y="27" width="82" height="86"/></clipPath>\n')
    out.append('  <g clip-path="url(#pane)">\n    <rect x="33" y="27" width="82" height="86" fill="#55FFFF"/>\n'
               '    <rect x="33" y="96" width="82" height="20" fill="#55FF55"/>\n')
    out.append(bush(74, 106, 0.95))
    out.append('  </g>\n')
    out.append('  <rect x="33" y="27" width="82" height="86" fill="none" stroke="#000000" stroke-width="2"/>\n')
    out.append('  <g stroke="#FFFFFF" stroke-width="4"><line x1="74" y1="27" x2="74" y2="113"/><line x1="33" y1="66" x2="115" y2="66"/></g>\n')
    out.append('  <rect x="20" y="118" width="108" height="8" fill="#FFFFFF" stroke="#000000" stroke-width="2"/>\n')
    return ''.join(out)


def face(cx, cy, mood='smile'):
    s = ('<circle cx="%s" cy="%s" r="2.4" fill="#000000"/><circle cx="%s" cy="%s" r="2.4" fill="#000000"/>\n'
         '<circle cx="%s" cy="%s" r="2.8" fill="#FF5555"/><circle cx="%s" cy="%s" r="2.8" fill="#FF5555"/>\n'
         % (f(cx - 6), f(cy), f(cx + 6), f(cy), f(cx - 11), f(cy + 6), f(cx + 11), f(cy + 6)))
    if mood == 'open':
        s += '<path d="M%s %s Q%s %s %s %s Z" fill="#AA0000" stroke="#000000" stroke-width="2" stroke-linejoin="round"/>\n' % (
            f(cx - 6), f(cy + 6), f(cx), f(cy + 16), f(cx + 6), f(cy + 6))
    else:
        s += '<path d="M%s %s Q%s %s %s %s" fill="none" stroke="#000000" stroke-width="2.2" stroke-linecap="round"/>\n' % (
            f(cx - 6), f(cy + 7), f(cx), f(cy + 13), f(cx + 6), f(cy + 7))
    return s


def kid(kind, hx, hy, larm, rarm, lleg=(-3, -2), rleg=(3, 2), lean=0, mood='smile',
        kneel=False, sit=False, hat=None):
    """One of the two children. (hx, hy) is the middle of the hips; arm and
    leg angles as in figlib.fk. Returns the SVG and the two hand positions."""
    hip = (hx, hy)

    def place(dx, dy):
        return rot((hx + dx, hy + dy), lean, hip)

    out = []
    # legs
    for side, key in ((-1, lleg), (1, rleg)):
        start = place(6 * side, 0)
        if kneel:
            pts = fk(start, (key[0],), (LEG[0] - 4,))
            foot = (pts[1][0] + 12 * side, pts[1][1] - 3)
            out.append(shoe(foot, side))
        elif sit:
            pts = fk(start, key, (8, LEG[1]))
        else:
            pts = fk(start, key, LEG)
        if kind == 'girl':
            out.append(limb(pts, SKIN, 7))
        else:
            out.append(limb(pts, '#0000AA', 10))
        if not kneel:
            out.append(shoe(pts[-1], side))
    # body
    tf = '<g transform="rotate(%s %s %s)">\n' % (f(lean), f(hx), f(hy))
    if kind == 'girl':
        body = ('<path d="M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" fill="#AA0000" stroke="#000000" stroke-width="3" stroke-linejoin="round"/>\n'
                % (f(hx - 13), f(hy - 34), f(hx), f(hy - 40), f(hx + 13), f(hy - 34), f(hx + 25), f(hy + 12),
                   f(hx), f(hy + 17), f(hx - 25), f(hy + 12)))
        body += ('<path d="M%s %s L%s %s L%s %s Z" fill="#FFFFFF" stroke="#000000" stroke-width="2" stroke-linejoin="round"/>\n'
                 % (f(hx - 7), f(hy - 37), f(hx + 7), f(hy - 37), f(hx), f(hy - 28)))
        for dx, dy in ((-10, -6), (6, -14), (12, 4), (-4, 6), (-14, 8), (2, -22)):
            body += '<circle cx="%s" cy="%s" r="2" fill="#FFFFFF"/>\n' % (f(hx + dx), f(hy + dy))
    else:
        body = ('<path d="M%s %s Q%s %s %s %s L%s %s L%s %s Z" fill="#00AA00" stroke="#000000" stroke-width="3" stroke-linejoin="round"/>\n'
                % (f(hx - 13), f(hy - 34), f(hx), f(hy - 40), f(hx + 13), f(hy - 34), f(hx + 13), f(hy + 3), f(hx - 13), f(hy + 3)))
        body += ('<rect x="%s" y="%s" width="26" height="7" fill="#0000AA" stroke="#000000" stroke-width="2.5"/>\n'
                 % (f(hx - 13), f(hy - 2)))
        body += '<circle cx="%s" cy="%s" r="2" fill="#FFFF55"/><circle cx="%s" cy="%s" r="2" fill="#FFFF55"/>\n' % (
            f(hx), f(hy - 26), f(hx), f(hy - 16))
    out.append(tf + body + '</g>\n')
    # arms
    hands = {}
    for side, key, name in ((-1, larm, 'l'), (1, rarm, 'r')):
        pts = fk(place(12 * side, -31), key, ARM)
        colour = SKIN if kind == 'girl' else '#00AA00'
        out.append(limb(pts, colour, 7 if kind == 'girl' else 8))
        if kind == 'girl':
            out.append(circle(place(11 * side, -31), 6, '#AA0000', 2.5))
        out.append(circle(pts[2], 4.5, SKIN, 2.5))
        hands[name] = pts[2]
    # head
    hc = place(0, -56)
    cx, cy = hc
    head = ''
    if kind == 'girl':
        head += circle((cx - 19, cy + 4), 7, '#FFFF55', 3) + circle((cx + 19, cy + 4), 7, '#FFFF55', 3)
        head += circle((cx - 19, cy - 4), 3.5, '#5555FF', 2) + circle((cx + 19, cy - 4), 3.5, '#5555FF', 2)
    head += circle(hc, 18, SKIN, 3)
    if kind == 'girl':
        head += ('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" fill="#FFFF55" stroke="#000000" stroke-width="3" stroke-linejoin="round"/>\n'
                 % (f(cx - 18), f(cy - 1), f(cx - 18), f(cy - 20), f(cx), f(cy - 19), f(cx + 18), f(cy - 20), f(cx + 18), f(cy - 1),
                    f(cx + 8), f(cy - 12), f(cx), f(cy - 10)))
    else:
        head += ('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" fill="#AA5500" stroke="#000000" stroke-width="3" stroke-linejoin="round"/>\n'
                 % (f(cx - 18), f(cy - 2), f(cx - 17), f(cy - 20), f(cx), f(cy - 19), f(cx + 17), f(cy - 20), f(cx + 18), f(cy - 2),
                    f(cx), f(cy - 12), f(cx - 18), f(cy - 2)))
        head += '<path d="M%s %s q4 -8 10 -4" fill="none" stroke="#000000" stroke-width="2.5" stroke-linecap="round"/>\n' % (
            f(cx - 2), f(cy - 18))
    if hat == 'chef':
        head += ('<path d="M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z" fill="#FFFFFF" stroke="#000000" stroke-width="3" stroke-linejoin="round"/>\n'
                 % (f(cx - 14), f(cy - 12), f(cx - 16), f(cy - 26), f(cx - 26), f(cy - 40), f(cx - 8), f(cy - 38),
                    f(cx), f(cy - 50), f(cx + 8), f(cy - 38), f(cx + 26), f(cy - 40), f(cx + 16), f(cy - 26), f(cx + 14), f(cy - 12)))
        head += '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#000000" stroke-width="2"/>\n' % (
            f(cx - 15), f(cy - 20), f(cx + 15), f(cy - 20))
    head += face(cx, cy + 1, mood)
    out.append(head)
    return ''.join(out), hands


def pr(name, hands):
    """With -v, print where the hands ended up, for placing what they hold."""
    if '-v' in sys.argv:
        print(name, {k: (round(v[0]), round(v[1])) for k, v in hands.items()})


def bubbles(pts):
    return ''.join('  <circle cx="%d" cy="%d" r="%s" fill="#FFFFFF" stroke="#000000" stroke-width="1.5"/>\n'
                   '  <circle cx="%s" cy="%s" r="%s" fill="#55FFFF"/>\n'
                   % (x, y, f(r), f(x - r * 0.35), f(y - r * 0.35), f(max(1, r * 0.3))) for x, y, r in pts)


def sock(x, y, colour):
    return g('    <path d="M%d %d L%d %d L%d %d Q%d %d %d %d L%d %d L%d %d Z" fill="%s"/>\n'
             '    <rect x="%d" y="%d" width="4" height="9" fill="#AA5500" stroke-width="1.5"/>\n'
             % (x - 6, y, x + 6, y, x + 6, y + 24, x + 6, y + 32, x - 4, y + 32, x - 14, y + 32, x - 6, y + 22, colour,
                x - 2, y - 5), 2.5)


def shirt(x, y, colour, s=1.0):
    return ('  <g transform="translate(%s %s) scale(%s)">\n' % (f(x), f(y), f(s)) + g(
        '    <path d="M-14 0 L-6 0 Q0 6 6 0 L14 0 L24 10 L18 18 L13 14 L13 38 L-13 38 L-13 14 L-18 18 L-24 10 Z" fill="%s"/>\n'
        % colour, 2.5) + '  </g>\n')


LINE = ((330, 40), (480, 96), (636, 40))


def on_line(x):
    """Height of the sagging clothes line at x."""
    (x0, y0), (x1, y1), (x2, y2) = LINE
    lo, hi = 0.0, 1.0
    for _ in range(40):
        t = (lo + hi) / 2
        if (1 - t) ** 2 * x0 + 2 * t * (1 - t) * x1 + t * t * x2 < x:
            lo = t
        else:
            hi = t
    return (1 - t) ** 2 * y0 + 2 * t * (1 - t) * y1 + t * t * y2


def monday():
    out = [room()]
    # clothes line across the wall, with the washing already hung out
    (x0, y0), (x1, y1), (x2, y2) = LINE
    out.append(g('    <path d="M%d %d Q%d %d %d %d" fill="none" stroke-width="2.5"/>\n'
                 '    <circle cx="%d" cy="%d" r="4" fill="#555555" stroke-width="2"/>\n' % (x0, y0, x1, y1, x2, y2, x0, y0), 2))
    out.append(sock(372, on_line(372) + 2, '#FF5555') + sock(398, on_line(398) + 2, '#FF5555'))
    out.append(shirt(566, on_line(566), '#55FFFF', 0.9))
    y = on_line(614)
    out.append(g('    <path d="M600 %s L630 %s L632 %s Q616 %s 600 %s Z" fill="#FF55FF" stroke-width="2.5"/>\n'
                 '    <rect x="612" y="%s" width="4" height="9" fill="#AA5500" stroke-width="1.5"/>\n'
                 % (f(y + 2), f(y - 2), f(y + 44), f(y + 50), f(y + 44), f(y - 4)), 2.5))
    # the wash tub with a washboard and bubbles
    out.append(g('    <rect x="262" y="96" width="32" height="54" rx="3" fill="#AA5500" transform="rotate(10 278 124)"/>\n'
                 '    <rect x="267" y="102" width="22" height="38" fill="#AAAAAA" stroke-width="2" transform="rotate(10 278 124)"/>\n'))
    out.append('  <g stroke="#555555" stroke-width="2" transform="rotate(10 278 124)">\n' +
               ''.join('    <line x1="269" y1="%d" x2="287" y2="%d"/>\n' % (y, y) for y in range(107, 138, 6)) + '  </g>\n')
    out.append(g('    <path d="M212 140 L226 194 L328 194 L342 140 Z" fill="#AA5500"/>\n'
                 '    <ellipse cx="277" cy="140" rx="66" ry="12" fill="#55FFFF"/>\n'
                 '    <line x1="216" y1="156" x2="338" y2="156" stroke-width="4"/>\n'
                 '    <line x1="221" y1="178" x2="333" y2="178" stroke-width="4"/>\n'))
    out.append(bubbles([(300, 134, 8), (318, 132, 6), (332, 134, 7), (234, 136, 6), (316, 120, 5),
                        (330, 104, 6), (306, 86, 4), (322, 70, 5), (248, 100, 4), (236, 80, 6)]))
    # the girl scrubbing a shirt on the washboard
    girl, h = kid('girl', 192, 138, (58, 74), (66, 58), lean=14, mood='open')
    pr('mon girl', h)
    out.append(girl)
    out.append(shirt(254, 118, '#FFFFFF', 0.7))
    out.append(circle(h['l'], 4.5, SKIN, 2.5) + circle(h['r'], 4.5, SKIN, 2.5))
    # the boy pegging a sock on the line, washing basket at his feet
    boy, h = kid('boy', 452, 138, (-20, 10), (140, 165))
    pr('mon boy', h)
    out.append(boy)
    hx, hy = h['r']
    out.append(sock(hx + 6, on_line(hx + 6) + 2, '#5555FF'))
    out.append(circle(h['r'], 4.5, SKIN, 2.5))
    out.append(g('    <path d="M524 166 L532 194 L596 194 L604 166 Z" fill="#FFFF55"/>\n'
                 '    <path d="M530 166 Q540 150 556 160 Q566 148 580 160 Q592 152 598 166 Z" fill="#FF55FF"/>\n'
                 '    <line x1="528" y1="178" x2="600" y2="178" stroke-width="2"/>\n'))
    return svg(W, H, 'Here we go round the mulberry bush: Monday, washing the clothes in the tub and hanging them out', ''.join(out))


def basket(x, y, w=80):
    """The yellow washing basket: (x, y) is its top left corner."""
    return g('    <path d="M%d %d L%d %d L%d %d L%d %d Z" fill="#FFFF55"/>\n'
             '    <path d="M%d %d Q%d %d %d %d Q%d %d %d %d Q%d %d %d %d Z" fill="#FF55FF"/>\n'
             '    <line x1="%d" y1="%d" x2="%d" y2="%d" stroke-width="2"/>\n'
             % (x, y, x + 8, y + 28, x + w - 8, y + 28, x + w, y,
                x + 6, y, x + 16, y - 16, x + 32, y - 6, x + 42, y - 18, x + 56, y - 6, x + 68, y - 14, x + w - 6, y,
                x + 4, y + 12, x + w - 4, y + 12))


def tuesday():
    out = [room()]
    out.append(basket(150, 166, 70))
    # the girl behind the ironing board
    girl, h = kid('girl', 282, 138, (-60, 80), (60, 160), mood='smile')
    pr('tue girl', h)
    out.append(girl)
    out.append(g('    <line x1="262" y1="134" x2="346" y2="194" stroke-width="6"/>\n'
                 '    <line x1="346" y1="134" x2="262" y2="194" stroke-width="6"/>\n', 3))
    out.append(g('    <line x1="262" y1="134" x2="346" y2="194" stroke="#AAAAAA" stroke-width="3"/>\n'
                 '    <line x1="346" y1="134" x2="262" y2="194" stroke="#AAAAAA" stroke-width="3"/>\n', 3))
    out.append(g('    <path d="M206 131 Q214 122 238 122 L380 122 Q386 122 386 128 L386 134 Q386 140 380 140 L238 140 Q214 140 206 131 Z" fill="#55FFFF"/>\n'))
    out.append('  <g fill="#FFFFFF">' + ''.join('<circle cx="%d" cy="%d" r="2"/>' % (x, y)
               for x, y in ((226, 131), (250, 127), (250, 135), (372, 127), (372, 135), (356, 131))) + '</g>\n')
    # a shirt lying on the board and the iron with a puff of steam
    out.append(g('    <path d="M262 124 L282 122 L290 126 L326 126 L330 136 L258 136 Z" fill="#FF5555" stroke-width="2.5"/>\n'))
    out.append(g('    <path d="M294 126 L338 126 Q338 108 318 106 L302 106 Q294 114 294 126 Z" fill="#555555"/>\n'
                 '    <path d="M294 126 L338 126 L338 122 L295 122 Z" fill="#AAAAAA" stroke-width="2"/>\n'
                 '    <path d="M306 106 Q306 96 316 96 L326 96 Q330 96 330 106" fill="none" stroke-width="5"/>\n'))
    out.append(circle(h['r'], 4.5, SKIN, 2.5) + circle(h['l'], 4.5, SKIN, 2.5))
    out.append(g('    <path d="M344 100 q-6 -8 0 -14 q6 -8 0 -16" fill="none" stroke="#FFFFFF" stroke-width="4"/>\n'
                 '    <path d="M354 104 q-6 -8 0 -14 q6 -8 0 -16" fill="none" stroke="#FFFFFF" stroke-width="4"/>\n', 2))
    # the boy carrying a pile of ironed clothes
    boy, h = kid('boy', 470, 138, (-60, 80), (60, -80))
    pr('tue boy', h)
    out.append(boy)
    pile = ''
    for i, c in enumerate(('#5555FF', '#FF5555', '#FFFFFF', '#55FF55')):
        y = 122 - 6 * (i + 1)
        pile += '    <rect x="%d" y="%d" width="40" height="6" rx="2" fill="%s" stroke-width="2"/>\n' % (450 + (i % 2) * 2, y, c)
    out.append(g(pile, 2))
    out.append(circle(h['l'], 4.5, SKIN, 2.5) + circle(h['r'], 4.5, SKIN, 2.5))
    return svg(W, H, 'Here we go round the mulberry bush: Tuesday, ironing the clothes', ''.join(out))


def brush(x, y, a):
    return ('  <g transform="rotate(%d %d %d)">\n' % (a, x, y) + g(
        '    <rect x="%d" y="%d" width="30" height="10" rx="3" fill="#AA5500"/>\n'
        '    <rect x="%d" y="%d" width="26" height="5" fill="#FFFF55" stroke-width="2"/>\n'
        % (x - 15, y - 8, x - 13, y + 2), 2.5) + '  </g>\n')


def wednesday():
    out = [room()]
    # wet patches on the floor
    out.append('  <g fill="#55FFFF" stroke="#000000" stroke-width="1.5">\n'
               '    <ellipse cx="268" cy="190" rx="40" ry="6"/><ellipse cx="408" cy="192" rx="44" ry="6"/>\n  </g>\n')
    girl, h = kid('girl', 214, 168, (20, 30), (40, 20), lleg=(-8,), rleg=(8,), lean=18, kneel=True, mood='open')
    pr('wed girl', h)
    out.append(girl)
    out.append(brush(h['r'][0] + 4, 186, 0))
    out.append(circle(h['r'], 4.5, SKIN, 2.5))
    out.append(bubbles([(286, 180, 5), (296, 174, 4), (250, 182, 4), (300, 162, 3)]))
    # the bucket of soapy water
    out.append(g('    <path d="M310 140 L318 192 L360 192 L368 140 Z" fill="#AAAAAA"/>\n'
                 '    <ellipse cx="339" cy="140" rx="29" ry="7" fill="#55FFFF"/>\n'
                 '    <path d="M312 142 Q339 106 366 142" fill="none" stroke-width="2.5"/>\n'
                 '    <line x1="314" y1="158" x2="364" y2="158" stroke="#555555" stroke-width="2"/>\n'))
    out.append(bubbles([(328, 134, 6), (344, 132, 5), (356, 128, 4), (338, 118, 4)]))
    boy, h = kid('boy', 462, 168, (-40, -20), (-20, -30), lleg=(-8,), rleg=(8,), lean=-18, kneel=True)
    pr('wed boy', h)
    out.append(boy)
    out.append(brush(h['l'][0] - 4, 188, 0))
    out.append(circle(h['l'], 4.5, SKIN, 2.5))
    out.append(bubbles([(386, 182, 5), (376, 174, 4), (424, 184, 4), (374, 160, 3)]))
    return svg(W, H, 'Here we go round the mulberry bush: Wednesday, scrubbing the floor', ''.join(out))


def thursday():
    out = [room()]
    # armchair
    out.append(g('    <path d="M214 150 L214 84 Q214 70 230 70 L290 70 Q306 70 306 84 L306 150 Z" fill="#AA00AA"/>\n'
                 '    <rect x="204" y="112" width="20" height="50" rx="6" fill="#AA00AA"/>\n'
                 '    <rect x="296" y="112" width="20" height="50" rx="6" fill="#AA00AA"/>\n'
                 '    <rect x="212" y="146" width="96" height="18" rx="4" fill="#FF55FF"/>\n'
                 '    <rect x="214" y="164" width="8" height="28" fill="#AA5500"/>\n'
                 '    <rect x="298" y="164" width="8" height="28" fill="#AA5500"/>\n'))
    girl, h = kid('girl', 260, 152, (-20, 70), (30, 170), lleg=(-6, -2), rleg=(6, 2), sit=True)
    pr('thu girl', h)
    out.append(girl)
    # the sock she is darning, and needle with red thread
    lx, ly = h['l']
    rx, ry = h['r']
    out.append(sock(lx + 8, ly - 8, '#5555FF'))
    out.append(g('    <path d="M%s %s Q%s %s %s %s" fill="none" stroke="#AA0000" stroke-width="2"/>\n'
                 % (f(lx + 6), f(ly + 4), f(rx + 14), f(ry + 30), f(rx + 2), f(ry - 2)), 2))
    out.append('  <line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#555555" stroke-width="2.5" stroke-linecap="round"/>\n'
               % (f(rx - 2), f(ry - 2), f(rx + 8), f(ry - 14)))
    out.append(circle(h['l'], 4.5, SKIN, 2.5) + circle(h['r'], 4.5, SKIN, 2.5))
    # sewing basket with balls of wool
    out.append(g('    <circle cx="356" cy="170" r="11" fill="#FF55FF"/>\n'
                 '    <circle cx="376" cy="166" r="11" fill="#5555FF"/>\n'
                 '    <circle cx="394" cy="172" r="10" fill="#FFFF55"/>\n'
                 '    <path d="M340 172 L346 194 L404 194 L410 172 Z" fill="#AA5500"/>\n'
                 '    <line x1="343" y1="182" x2="407" y2="182" stroke-width="2"/>\n'))
    out.append('  <g fill="none" stroke="#000000" stroke-width="1.5"><path d="M350 166 q6 4 12 0"/><path d="M370 162 q6 4 12 0"/><path d="M388 168 q6 4 12 0"/></g>\n')
    # the boy holding up his mended shirt with a patch on it
    boy, h = kid('boy', 470, 138, (-14, -6), (110, 140))
    pr('thu boy', h)
    out.append(boy)
    hx, hy = h['r']
    out.append(shirt(hx + 10, hy + 2, '#FFFFFF', 1.15))
    out.append(g('    <rect x="%s" y="%s" width="14" height="13" fill="#FF5555" stroke-width="2"/>\n'
                 '    <path d="M%s %s l3 3 m6 0 l3 -3 m0 9 l-3 -3 m-6 0 l-3 3" stroke-width="1.5" fill="none"/>\n'
                 % (f(hx + 8), f(hy + 20), f(hx + 9), f(hy + 21)), 2))
    out.append(circle(h['r'], 4.5, SKIN, 2.5))
    return svg(W, H, 'Here we go round the mulberry bush: Thursday, mending the clothes', ''.join(out))


def friday():
    out = [room()]
    girl, h = kid('girl', 232, 138, (30, 60), (20, 70), lean=6, mood='open')
    pr('fri girl', h)
    # the broom: handle from her hands down to the bristles on the floor
    lx, ly = h['l']
    out.append(g('    <line x1="%s" y1="%s" x2="300" y2="176" stroke-width="9"/>\n' % (f(lx - 10), f(ly - 22))))
    out.append(girl)
    out.append('  <line x1="%s" y1="%s" x2="300" y2="176" stroke="#AA5500" stroke-width="4" stroke-linecap="round"/>\n' % (f(lx - 10), f(ly - 22)))
    out.append(g('    <path d="M288 170 L312 178 L330 196 L282 196 Z" fill="#FFFF55"/>\n'
                 '    <path d="M290 170 L310 176 L308 182 L286 178 Z" fill="#AA0000" stroke-width="2"/>\n'))
    out.append(circle(h['l'], 4.5, SKIN, 2.5) + circle(h['r'], 4.5, SKIN, 2.5))
    # dust flying up and a little heap
    out.append(g('    <path d="M344 194 Q350 180 362 182 Q372 178 378 194 Z" fill="#555555" stroke-width="2"/>\n', 2))
    out.append('  <g fill="#AAAAAA" stroke="#000000" stroke-width="1.5">'
               '<circle cx="338" cy="178" r="5"/><circle cx="350" cy="166" r="4"/><circle cx="334" cy="160" r="3"/>'
               '<circle cx="362" cy="172" r="3"/><circle cx="346" cy="150" r="2.5"/></g>\n')
    # the boy holding the dustpan ready
    boy, h = kid('boy', 436, 138, (-30, -40), (-10, 20), lean=-12)
    pr('fri boy', h)
    out.append(boy)
    lx, ly = h['l']
    out.append(g('    <path d="M382 194 L414 194 L414 178 Q398 172 382 178 Z" fill="#FF5555"/>\n'
                 '    <line x1="414" y1="186" x2="%s" y2="%s" stroke-width="6"/>\n' % (f(lx), f(ly))))
    out.append('  <line x1="414" y1="186" x2="%s" y2="%s" stroke="#FF5555" stroke-width="2.5" stroke-linecap="round"/>\n' % (f(lx), f(ly)))
    out.append(circle(h['l'], 4.5, SKIN, 2.5))
    return svg(W, H, 'Here we go round the mulberry bush: Friday, sweeping the floor', ''.join(out))


def loaf(x, y):
    return g('    <path d="M%d %d Q%d %d %d %d Q%d %d %d %d Z" fill="#AA5500"/>\n'
             '    <path d="M%d %d l6 -6 M%d %d l6 -6 M%d %d l6 -6" stroke="#FFFF55" stroke-width="2.5"/>\n'
             % (x - 18, y, x - 18, y - 22, x, y - 22, x + 18, y - 22, x + 18, y,
                x - 10, y - 6, x - 2, y - 8, x + 6, y - 6))


def saturday():
    out = [room()]
    # the oven on the right, warm inside, with its pipe
    out.append(g('    <rect x="540" y="0" width="16" height="70" fill="#555555"/>\n'
                 '    <rect x="500" y="70" width="96" height="124" rx="4" fill="#555555"/>\n'
                 '    <rect x="494" y="64" width="108" height="12" rx="3" fill="#000000"/>\n'
                 '    <rect x="512" y="104" width="72" height="64" rx="4" fill="#000000"/>\n'
                 '    <rect x="520" y="112" width="56" height="40" rx="3" fill="#FF5555" stroke-width="2"/>\n'
                 '    <rect x="530" y="158" width="36" height="6" rx="3" fill="#AAAAAA" stroke-width="2"/>\n'
                 '    <circle cx="518" cy="88" r="5" fill="#FFFF55" stroke-width="2"/>\n'
                 '    <circle cx="536" cy="88" r="5" fill="#FFFF55" stroke-width="2"/>\n'))
    out.append(loaf(548, 150))
    # the table with bread, a bowl and a bag of flour
    girl, h = kid('girl', 250, 138, (-40, 60), (40, -60), hat='chef', mood='open')
    pr('sat girl', h)
    out.append(girl)
    out.append(g('    <rect x="150" y="132" width="200" height="12" fill="#AA5500"/>\n'
                 '    <rect x="160" y="144" width="10" height="50" fill="#AA5500"/>\n'
                 '    <rect x="330" y="144" width="10" height="50" fill="#AA5500"/>\n'))
    out.append(g('    <ellipse cx="250" cy="129" rx="30" ry="5" fill="#FFFFFF"/>\n'))
    lx, ly = h['l']
    rx, ry = h['r']
    out.append(g('    <rect x="%s" y="%s" width="%s" height="9" rx="4" fill="#AA5500" stroke-width="2.5"/>\n'
                 % (f(lx - 6), f(ly - 4), f(rx - lx + 12)), 2.5))
    out.append(circle(h['l'], 4.5, SKIN, 2.5) + circle(h['r'], 4.5, SKIN, 2.5))
    out.append(loaf(186, 132) + loaf(318, 132))
    # the boy bringing a tray of buns to the oven
    boy, h = kid('boy', 430, 138, (40, 100), (50, 90), hat='chef')
    pr('sat boy', h)
    out.append(boy)
    tx = (h['l'][0] + h['r'][0]) / 2
    ty = min(h['l'][1], h['r'][1])
    buns = ''
    for i in range(3):
        buns += '    <ellipse cx="%s" cy="%s" rx="8" ry="6" fill="#AA5500"/>\n' % (f(tx - 18 + 18 * i), f(ty - 6))
    out.append(g(buns + '    <rect x="%s" y="%s" width="64" height="6" rx="2" fill="#AAAAAA"/>\n' % (f(tx - 32), f(ty - 2)), 2.5))
    out.append(circle(h['l'], 4.5, SKIN, 2.5) + circle(h['r'], 4.5, SKIN, 2.5))
    return svg(W, H, 'Here we go round the mulberry bush: Saturday, baking bread', ''.join(out))


def sunday():
    out = ['  <rect x="0" y="0" width="640" height="204" fill="#55FFFF"/>\n']
    out.append('  <circle cx="40" cy="34" r="18" fill="#FFFF55" stroke="#000000" stroke-width="2"/>\n')
    out.append('  <g fill="#FFFFFF" stroke="#000000" stroke-width="2">\n'
               '    <path d="M230 40 Q226 28 240 28 Q246 18 260 24 Q274 20 276 32 Q286 36 278 42 L236 42 Q226 42 230 40 Z"/>\n'
               '    <path d="M330 24 Q326 12 340 12 Q346 2 360 8 Q374 4 376 16 Q386 20 378 26 L336 26 Q326 26 330 24 Z"/>\n  </g>\n')
    out.append('  <rect x="0" y="150" width="640" height="54" fill="#00AA00"/>\n'
               '  <line x1="0" y1="150" x2="640" y2="150" stroke="#000000" stroke-width="2"/>\n')
    out.append('  <path d="M500 150 L540 150 L600 204 L420 204 Z" fill="#AAAAAA" stroke="#000000" stroke-width="2"/>\n')
    out.append(bush(90, 176, 1.45))
    # the church with its steeple and bell
    out.append(g('    <rect x="470" y="80" width="140" height="72" fill="#FFFFFF"/>\n'
                 '    <path d="M460 84 L540 40 L620 84 Z" fill="#AA0000"/>\n'
                 '    <rect x="400" y="48" width="56" height="104" fill="#FFFFFF"/>\n'
                 '    <path d="M394 50 L428 14 L462 50 Z" fill="#AA0000"/>\n'
                 '    <path d="M414 96 L414 78 Q428 62 442 78 L442 96 Z" fill="#000000"/>\n'
                 '    <path d="M504 152 L504 116 Q520 100 536 116 L536 152 Z" fill="#AA5500"/>\n'
                 '    <path d="M478 128 L478 106 Q486 96 494 106 L494 128 Z" fill="#55FFFF"/>\n'
                 '    <path d="M566 128 L566 106 Q574 96 582 106 L582 128 Z" fill="#55FFFF"/>\n'
                 '    <path d="M428 14 L428 1 M422 6 L434 6" fill="none" stroke-width="3"/>\n'))
    out.append(g('    <path d="M420 94 Q420 76 428 76 Q436 76 436 94 Z" fill="#FFFF55" stroke-width="2"/>\n'
                 '    <circle cx="428" cy="96" r="2.5" fill="#FFFF55" stroke-width="1.5"/>\n'
                 '    <circle cx="530" cy="134" r="2" fill="#FFFF55" stroke-width="1"/>\n', 2))
    out.append('  <g fill="none" stroke="#000000" stroke-width="2" stroke-linecap="round">'
               '<path d="M390 72 q-6 8 0 16"/><path d="M382 68 q-8 12 0 24"/></g>\n')
    # the two children walking to church hand in hand
    girl, hg = kid('girl', 262, 140, (-20, -10), (40, 40))
    boy, hb = kid('boy', 320, 140, (-40, -40), (20, 10))
    pr('sun girl', hg)
    pr('sun boy', hb)
    out.append(girl + boy)
    # a small bunch of flowers in the girl's hand
    lx, ly = hg['l']
    out.append(g('    <line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#00AA00" stroke-width="2.5"/>\n' % (f(lx), f(ly), f(lx - 4), f(ly - 18)) +
                 ''.join('    <circle cx="%s" cy="%s" r="4" fill="%s" stroke-width="1.5"/>\n' % (f(lx - 4 + dx), f(ly - 20 + dy), c)
                         for dx, dy, c in ((-5, 0, '#FF55FF'), (5, -2, '#FFFFFF'), (0, -7, '#FFFF55'))), 2))
    out.append(circle(hg['l'], 4.5, SKIN, 2.5))
    out.append(circle(((hg['r'][0] + hb['l'][0]) / 2, (hg['r'][1] + hb['l'][1]) / 2), 5, SKIN, 2.5))
    return svg(W, H, 'Here we go round the mulberry bush: Sunday, going to church', ''.join(out))


DAYS = {'mon': monday, 'tues': tuesday, 'wed': wednesday, 'thurs': thursday,
        'fri': friday, 'sat': saturday, 'sun': sunday}

if __name__ == '__main__':
    for name in ([a for a in sys.argv[1:] if a != '-v'] or DAYS):
        open(name + '.svg', 'w').write(DAYS[name]())
