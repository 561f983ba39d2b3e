"""Writes the lassie pictures (d1-d4, stand, slider, slidel): one girl in a
tartan kilt and tam, posed by joint angles so that every pose shares the
same head, body and background. Run: python3 gen_lassie.py"""
import sys
sys.dont_write_bytecode = True  # keep the pictures folder free of caches
from figlib import fk, rot, f, limb, circle, shoe, svg

W, H = 161, 233
HIP = (80, 150)
SKIN = '#FFFFFF'
ARM = (24, 22)
LEG = (28, 30)

BACKGROUND = '''  <rect x="0" y="0" width="161" height="233" fill="#55FFFF"/>
  <path d="M0 172 Q40 140 92 166 Q128 146 161 158 L161 200 L0 200 Z" fill="#00AA00" stroke="#000000" stroke-width="2"/>
  <rect x="0" y="196" width="161" height="37" fill="#55FF55"/>
  <line x1="0" y1="196" x2="161" y2="196" stroke="#000000" stroke-width="2"/>
  <g stroke="#000000" stroke-width="1.5">
    <circle cx="16" cy="222" r="4" fill="#FFFF55"/><circle cx="146" cy="220" r="4" fill="#FFFFFF"/>
    <circle cx="30" cy="208" r="3" fill="#FFFFFF"/><circle cx="134" cy="206" r="3" fill="#FFFF55"/>
  </g>
'''

TARTAN = '''    <clipPath id="kilt"><path d="%(kilt)s"/></clipPath>
    <path d="%(kilt)s" fill="#AA0000"/>
    <g clip-path="url(#kilt)">
      <g stroke="#000000" stroke-width="3">
        <line x1="62" y1="100" x2="62" y2="180"/><line x1="74" y1="100" x2="74" y2="180"/>
        <line x1="86" y1="100" x2="86" y2="180"/><line x1="98" y1="100" x2="98" y2="180"/>
        <line x1="40" y1="130" x2="120" y2="130"/><line x1="40" y1="148" x2="120" y2="148"/>
      </g>
      <g stroke="#FFFF55" stroke-width="1.5">
        <line x1="56" y1="100" x2="56" y2="180"/><line x1="68" y1="100" x2="68" y2="180"/>
        <line x1="80" y1="100" x2="80" y2="180"/><line x1="92" y1="100" x2="92" y2="180"/>
        <line x1="104" y1="100" x2="104" y2="180"/>
        <line x1="40" y1="139" x2="120" y2="139"/><line x1="40" y1="157" x2="120" y2="157"/>
      </g>
    </g>
    <path d="%(kilt)s" fill="none" stroke="#000000" stroke-width="3" stroke-linejoin="round"/>
    <circle cx="96" cy="148" r="2.5" fill="#FFFF55" stroke="#000000" stroke-width="1.5"/>
'''

TORSO = '''    <!-- blouse and waistcoat -->
    <path d="M65 80 Q80 72 95 80 L92 120 L68 120 Z" fill="#FFFFFF" stroke="#000000" stroke-width="3" stroke-linejoin="round"/>
    <path d="M66 81 L74 78 L80 100 L80 120 L68 120 Z" fill="#0000AA" stroke="#000000" stroke-width="2.5" stroke-linejoin="round"/>
    <path d="M94 81 L86 78 L80 100 L80 120 L92 120 Z" fill="#0000AA" stroke="#000000" stroke-width="2.5" stroke-linejoin="round"/>
    <circle cx="80" cy="108" r="2" fill="#FFFF55"/>
'''

HEAD = '''    <!-- pigtails with bows -->
    <circle cx="57" cy="64" r="8" fill="#AA5500" stroke="#000000" stroke-width="3"/>
    <circle cx="103" cy="64" r="8" fill="#AA5500" stroke="#000000" stroke-width="3"/>
    <path d="M55 52 L63 56 L55 60 Z M65 52 L57 56 L65 60 Z" fill="#AA0000" stroke="#000000" stroke-width="1.5" stroke-linejoin="round"/>
    <path d="M95 52 L103 56 L95 60 Z M105 52 L97 56 L105 60 Z" fill="#AA0000" stroke="#000000" stroke-width="1.5" stroke-linejoin="round"/>
    <!-- head, fringe and tam -->
    <circle cx="80" cy="52" r="21" fill="#FFFFFF" stroke="#000000" stroke-width="3"/>
    <path d="M59 50 Q60 31 80 31 Q100 31 101 50 Q92 40 80 41 Q68 40 59 50 Z" fill="#AA5500" stroke="#000000" stroke-width="3" stroke-linejoin="round"/>
    <path d="M56 34 Q60 18 82 18 Q104 18 106 30 Q94 38 80 37 Q62 38 56 34 Z" fill="#0000AA" stroke="#000000" stroke-width="3" stroke-linejoin="round"/>
    <path d="M58 35 Q80 41 104 31" fill="none" stroke="#FFFFFF" stroke-width="2"/>
    <circle cx="82" cy="15" r="5" fill="#AA0000" stroke="#000000" stroke-width="2"/>
    <!-- face -->
    <circle cx="72" cy="53" r="2.6" fill="#000000"/>
    <circle cx="88" cy="53" r="2.6" fill="#000000"/>
    <circle cx="66" cy="60" r="3.2" fill="#FF5555"/>
    <circle cx="94" cy="60" r="3.2" fill="#FF5555"/>
'''
SMILE = '    <path d="M73 61 Q80 68 87 61" fill="none" stroke="#000000" stroke-width="2.5" stroke-linecap="round"/>\n'
OPEN = '    <path d="M73 60 Q80 71 87 60 Z" fill="#AA0000" stroke="#000000" stroke-width="2" stroke-linejoin="round"/>\n'


def kilt_path(flare):
    return ('M67 116 L93 116 L%s 162 Q80 166 %s 162 Z' % (f(106 + flare), f(54 - flare)))


def pose(p):
    dx, dy, lean = p['dx'], p['dy'], p['lean']

    def place(pt):
        q = rot(pt, lean, HIP)
        return (q[0] + dx, q[1] + dy)

    out = []
    # shadow on the grass, smaller when she is off the ground
    sh = 30 if dy <= 0 and p.get('hop', 0) == 0 else 22
    out.append('  <ellipse cx="%s" cy="212" rx="%d" ry="5" fill="#00AA00"/>\n' % (f(80 + dx + p.get('shadow_dx', 0)), sh))
    # legs behind the kilt
    for side, hip, key in ((-1, (73, 150), 'lleg'), (1, (87, 150), 'rleg')):
        pts = fk(place(hip), p[key], LEG)
        out.append(limb(pts, SKIN, 8))
        # red garter flash just below the knee
        kx, ky = pts[1]
        fx, fy = pts[2]
        gx, gy = kx + (fx - kx) * 0.25, ky + (fy - ky) * 0.25
        out.append('<circle cx="%s" cy="%s" r="3" fill="#AA0000" stroke="#000000" stroke-width="1"/>\n' % (f(gx), f(gy)))
        out.append(shoe(pts[2], p.get(key + '_toe', side)))
    # body, kilt and head turn together about the hips
    body = '  <g transform="translate(%s %s) rotate(%s 80 150)">\n' % (f(dx), f(dy), f(lean))
    body += TARTAN % {'kilt': kilt_path(p.get('flare', 0))}
    body += TORSO
    arms = ''
    for side, sh_pt, key in ((-1, (67, 82), 'larm'), (1, (93, 82), 'rarm')):
        pts = fk(place(sh_pt), p[key], ARM)
        arms += limb(pts, '#FFFFFF', 9)
        arms += circle(pts[2], 5.5, SKIN, 2.5)
    head = HEAD + (OPEN if p.get('open') else SMILE)
    out.append(body + '  </g>\n')
    out.append(arms)
    out.append('  <g transform="translate(%s %s) rotate(%s 80 150)">\n' % (f(dx), f(dy), f(lean)) + head + '  </g>\n')
    return ''.join(out)


HIP_L = (-40, 52)          # left hand resting on the hip
HIP_R = (40, -52)
UP_L = (-150, -172)        # left arm raised in the fling
UP_R = (150, 172)
OUT_L = (-96, -112)
OUT_R = (96, 112)

POSES = {
    'stand': dict(dx=0, dy=0, lean=0, larm=(-14, -6), rarm=(14, 6),
                  lleg=(-3, -2), rleg=(3, 2),
                  note='the lassie standing still, arms at her sides'),
    'd1': dict(dx=0, dy=-2, lean=-3, larm=UP_L, rarm=HIP_R,
               lleg=(-2, 0), rleg=(96, -34), rleg_toe=-1, flare=6, open=True,
               note='dance step 1: left arm up, right hand on hip, right foot to the knee'),
    'd2': dict(dx=0, dy=-12, lean=0, larm=(-146, -160), rarm=(146, 160), hop=1,
               lleg=(-20, -10), rleg=(20, 10), flare=8,
               note='dance step 2: a star jump, both arms up and legs apart'),
    'd3': dict(dx=0, dy=-2, lean=3, larm=HIP_L, rarm=UP_R,
               lleg=(-96, 34), rleg=(2, 0), lleg_toe=1, flare=6, open=True,
               note='dance step 3: right arm up, left hand on hip, left foot to the knee'),
    'd4': dict(dx=0, dy=0, lean=-4, larm=OUT_L, rarm=OUT_R,
               lleg=(-4, -2), rleg=(42, 52), flare=6,
               note='dance step 4: arms out wide, right leg kicked out'),
    'slider': dict(dx=4, dy=10, lean=10, larm=(-120, -135), rarm=(100, 112),
                   lleg=(-40, 6), rleg=(44, 44), flare=4, open=True, shadow_dx=4,
                   note='sliding to the right: leaning right, right leg reaching out'),
}


def main():
    for name, p in POSES.items():
        body = BACKGROUND + pose(p)
        text = svg(W, H, 'Did you ever see a lassie: ' + p['note'], body)
        open(name + '.svg', 'w').write(text)
    # sliding left is the same picture seen in a mirror
    p = POSES['slider']
    body = BACKGROUND + '  <g transform="translate(161 0) scale(-1 1)">\n' + pose(p) + '  </g>\n'
    open('slidel.svg', 'w').write(svg(W, H, 'Did you ever see a lassie: sliding to the left: leaning left, left leg reaching out', body))


if __name__ == '__main__':
    main()
