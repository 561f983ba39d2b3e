"""Writes bridge.svg and collapse.svg: the same stone bridge over the river,
whole and then fallen down. Run: python3 gen_bridge.py"""
import math
import sys
sys.dont_write_bytecode = True  # keep the pictures folder free of caches
from figlib import f, svg

W, H = 640, 204
ARCHES = [(110, 50), (250, 50), (390, 50), (530, 50)]   # centre x, radius; springing at y 150
TOP, DECK, WATER = 40, 52, 150

SKY = '''  <rect x="0" y="0" width="640" height="204" fill="#55FFFF"/>
  <circle cx="600" cy="20" r="13" fill="#FFFF55" stroke="#000000" stroke-width="2"/>
  <g fill="#FFFFFF" stroke="#000000" stroke-width="2">
    <path d="M150 30 Q146 18 160 18 Q166 8 180 14 Q194 10 196 22 Q206 26 198 32 L156 32 Q146 32 150 30 Z"/>
    <path d="M380 28 Q376 16 390 16 Q396 6 410 12 Q424 8 426 20 Q436 24 428 30 L386 30 Q376 30 380 28 Z"/>
  </g>
  <!-- far bank, seen through the arches -->
  <rect x="0" y="134" width="640" height="16" fill="#00AA00"/>
  <g fill="#00AA00" stroke="#000000" stroke-width="2">
    <circle cx="96" cy="128" r="9"/><circle cx="128" cy="130" r="7"/><circle cx="240" cy="127" r="10"/>
    <circle cx="266" cy="131" r="6"/><circle cx="376" cy="128" r="9"/><circle cx="404" cy="131" r="7"/>
    <circle cx="516" cy="127" r="10"/><circle cx="548" cy="131" r="6"/>
  </g>
  <line x1="0" y1="134" x2="640" y2="134" stroke="#000000" stroke-width="2"/>
'''

RIVER = '''  <rect x="0" y="150" width="640" height="54" fill="#5555FF"/>
  <line x1="0" y1="150" x2="640" y2="150" stroke="#000000" stroke-width="2"/>
'''

def waves():
    out = ['  <g fill="none" stroke="#55FFFF" stroke-width="2.5" stroke-linecap="round">\n']
    rows = [(164, 20), (178, 56), (192, 8)]
    for y, off in rows:
        x = off
        while x < 640:
            out.append('    <path d="M%d %d q8 -6 16 0 q8 6 16 0"/>\n' % (x, y))
            x += 96
    out.append('  </g>\n')
    return ''.join(out)

BANKS = '''  <path d="M0 146 L34 146 Q60 170 70 204 L0 204 Z" fill="#00AA00" stroke="#000000" stroke-width="3" stroke-linejoin="round"/>
  <path d="M640 146 L606 146 Q580 170 570 204 L640 204 Z" fill="#00AA00" stroke="#000000" stroke-width="3" stroke-linejoin="round"/>
  <g stroke="#55FF55" stroke-width="2.5" stroke-linecap="round">
    <path d="M10 160 l4 -8 M18 172 l3 -8 M30 186 l4 -8 M12 194 l3 -7"/>
    <path d="M630 160 l-4 -8 M622 172 l-3 -8 M610 186 l-4 -8 M628 194 l-3 -7"/>
  </g>
'''


def arch_arc(cx, r, leftward=True):
    return 'A%d %d 0 0 0 %d %d' % (r, r, cx - r if leftward else cx + r, WATER)


def whole_outline():
    d = 'M0 %d L640 %d L640 %d' % (TOP, TOP, WATER)
    for cx, r in reversed(ARCHES):
        d += ' L%d %d %s' % (cx + r, WATER, arch_arc(cx, r))
    d += ' L0 %d Z' % WATER
    return d


LEFT_PIECE = ('M0 40 L236 40 L228 56 L240 70 L226 86 L234 98 L218 111.6 A50 50 0 0 0 200 150 '
              'L160 150 A50 50 0 0 0 60 150 L0 150 Z')
RIGHT_PIECE = ('M404 40 L640 40 L640 150 L580 150 A50 50 0 0 0 480 150 L440 150 '
               'A50 50 0 0 0 422 111.6 L406 100 L414 86 L400 70 L412 56 Z')
STUB = 'M300 150 L300 128 L308 120 L316 127 L326 115 L334 124 L340 119 L340 150 Z'


def stonework(clip_id):
    """Block joints and the ring of arch stones, clipped to the bridge."""
    out = ['  <g clip-path="url(#%s)" stroke="#555555" stroke-width="2" fill="none">\n' % clip_id]
    row = 0
    y = DECK
    while y < WATER:
        out.append('    <line x1="0" y1="%d" x2="640" y2="%d"/>\n' % (y, y))
        x0 = 14 if row % 2 else 0
        for x in range(x0, 640, 28):
            out.append('    <line x1="%d" y1="%d" x2="%d" y2="%d"/>\n' % (x, y, x, min(y + 14, WATER)))
        y += 14
        row += 1
    out.append('  </g>\n')
    # arch rings drawn over the blocks: a light band with radial joints
    out.append('  <g clip-path="url(#%s)">\n' % clip_id)
    for cx, r in ARCHES:
        out.append('    <path d="M%d 150 A%d %d 0 0 1 %d 150" fill="none" stroke="#AAAAAA" stroke-width="20"/>\n'
                   % (cx - r - 10, r + 10, r + 10, cx + r + 10))
        out.append('    <path d="M%d 150 A%d %d 0 0 1 %d 150" fill="none" stroke="#555555" stroke-width="2"/>\n'
                   % (cx - r - 20, r + 20, r + 20, cx + r + 20))
        for a in range(0, 181, 20):
            t = math.radians(a)
            x1, y1 = cx - r * math.cos(t), WATER - r * math.sin(t)
            x2, y2 = cx - (r + 20) * math.cos(t), WATER - (r + 20) * math.sin(t)
            out.append('    <line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#555555" stroke-width="2"/>\n'
                       % (f(x1), f(y1), f(x2), f(y2)))
    out.append('  </g>\n')
    # parapet coping line
    out.append('  <g clip-path="url(#%s)"><line x1="0" y1="%d" x2="640" y2="%d" stroke="#000000" stroke-width="2.5"/></g>\n'
               % (clip_id, DECK, DECK))
    return ''.join(out)


def lamp(x, y=TOP):
    return ('  <g stroke="#000000" stroke-width="2" stroke-linejoin="round">\n'
            '    <rect x="%d" y="%d" width="4" height="%d" fill="#000000"/>\n'
            '    <path d="M%d %d L%d %d L%d %d L%d %d Z" fill="#FFFF55"/>\n'
            '    <path d="M%d %d L%d %d L%d %d Z" fill="#000000"/>\n'
            '  </g>\n' % (x - 2, y - 22, 22, x - 6, y - 22, x + 6, y - 22, x + 5, y - 32, x - 5, y - 32,
                          x - 7, y - 32, x + 7, y - 32, x, y - 38))


BOAT = '''  <!-- little sailing boat -->
  <g stroke="#000000" stroke-width="3" stroke-linejoin="round" stroke-linecap="round">
    <line x1="500" y1="182" x2="500" y2="142"/>
    <path d="M502 144 L526 176 L502 176 Z" fill="#FFFFFF"/>
    <path d="M498 148 L480 176 L498 176 Z" fill="#FFFF55"/>
    <path d="M470 180 L534 180 L524 194 L480 194 Z" fill="#AA0000"/>
  </g>
'''


def bridge_group(outline, clip_id):
    return ('  <clipPath id="%s"><path d="%s"/></clipPath>\n'
            '  <path d="%s" fill="#AAAAAA"/>\n' % (clip_id, outline, outline)
            + stonework(clip_id)
            + '  <path d="%s" fill="none" stroke="#000000" stroke-width="3" stroke-linejoin="round"/>\n' % outline)


def whole():
    body = SKY + RIVER
    body += bridge_group(whole_outline(), 'stone')
    for x in (110, 320, 530):
        body += lamp(x)
    body += waves() + BANKS + BOAT
    return svg(W, H, 'London bridge is falling down: the stone bridge standing over the river', body)


FALLEN = [  # x, y, w, h, angle: stones tumbling in the water
    (262, 166, 30, 18, 18), (300, 176, 36, 20, -12), (344, 168, 30, 18, 28),
    (376, 180, 28, 16, -20), (234, 184, 26, 16, 8), (322, 156, 22, 14, 40),
]
FALLING = [(280, 92, 22, 14, 30), (360, 104, 20, 12, -24), (318, 70, 18, 12, 12)]


def stone(x, y, w, h, a):
    return ('  <g transform="rotate(%d %s %s)">\n'
            '    <rect x="%s" y="%s" width="%d" height="%d" fill="#AAAAAA" stroke="#000000" stroke-width="3" stroke-linejoin="round"/>\n'
            '    <line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#555555" stroke-width="2"/>\n'
            '  </g>\n' % (a, f(x + w / 2), f(y + h / 2), f(x), f(y), w, h,
                          f(x + w / 2), f(y + 3), f(x + w / 2), f(y + h - 3)))


def collapsed():
    body = SKY + RIVER
    clip = ('  <clipPath id="stone"><path d="%s"/><path d="%s"/><path d="%s"/></clipPath>\n'
            % (LEFT_PIECE, RIGHT_PIECE, STUB))
    body += clip
    for d in (LEFT_PIECE, RIGHT_PIECE, STUB):
        body += '  <path d="%s" fill="#AAAAAA"/>\n' % d
    body += stonework('stone')
    for d in (LEFT_PIECE, RIGHT_PIECE, STUB):
        body += '  <path d="%s" fill="none" stroke="#000000" stroke-width="3" stroke-linejoin="round"/>\n' % d
    body += lamp(110) + lamp(530)
    # the middle lamp toppling into the gap
    body += '  <g transform="rotate(-35 300 60)">\n' + lamp(300, 76) + '  </g>\n'
    body += waves()
    for s in FALLING:
        body += stone(*s)
    # motion lines above the falling stones
    body += ('  <g stroke="#000000" stroke-width="2" stroke-linecap="round">\n'
             '    <line x1="286" y1="78" x2="284" y2="66"/><line x1="296" y1="80" x2="296" y2="68"/>\n'
             '    <line x1="364" y1="92" x2="366" y2="80"/><line x1="372" y1="94" x2="374" y2="82"/>\n'
             '  </g>\n')
    for s in FALLEN:
        body += stone(*s)
    # water washing over the fallen stones
    body += ('  <path d="M220 192 q10 -6 20 0 q10 6 20 0 q10 -6 20 0 q10 6 20 0 q10 -6 20 0 q10 6 20 0 q10 -6 20 0 q10 6 20 0 q10 -6 20 0 L400 204 L220 204 Z" fill="#5555FF"/>\n')
    # splashes
    body += ('  <g fill="#FFFFFF" stroke="#000000" stroke-width="1.5">\n'
             '    <path d="M252 164 Q246 146 238 140 Q252 146 258 158 Q262 140 268 134 Q268 150 264 164 Z"/>\n'
             '    <path d="M356 164 Q352 148 346 142 Q358 148 362 158 Q368 140 376 136 Q374 152 368 164 Z"/>\n'
             '    <circle cx="232" cy="150" r="3"/><circle cx="276" cy="142" r="3"/><circle cx="340" cy="146" r="2.5"/>\n'
             '    <circle cx="384" cy="148" r="3"/><circle cx="300" cy="160" r="2.5"/>\n'
             '  </g>\n')
    body += BANKS + BOAT
    return svg(W, H, 'London bridge is falling down: the same bridge broken in the middle, stones falling into the river', body)


if __name__ == '__main__':
    open('bridge.svg', 'w').write(whole())
    open('collapse.svg', 'w').write(collapsed())
