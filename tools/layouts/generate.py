"""Writes the app's page layouts (resources/layouts/<Page>.json) from the boxes below.

Boxes are given as a designer measures them: [x, y, width, height] in layout units from the
top-left corner of the 360 x 780 reference screen. Each is turned into an element anchored at the
top centre of its page, so a wider or taller screen keeps the column centred. Run:

    /usr/bin/python3 tools/layouts/generate.py
"""

import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "layouts")
W=360
def box(x,y,w,h):
    return {"anchorMin":[0.5,1],"anchorMax":[0.5,1],"pivot":[0.5,0.5],
            "position":[round(x+w/2-W/2,2), round(-(y+h/2),2)],"size":[w,h]}
STRETCH={"anchors":"stretch"}
def el(name, rect, widgets=None, children=None, shown=None):
    d={"name":name,"rect":rect}
    if shown is not None: d["shown"]=shown
    if widgets: d["widgets"]=widgets
    if children: d["children"]=children
    return d
def themed(code, raycast=False):
    return [{"kind":"image","raycast":raycast},{"kind":"themeObject","code":code}]
def text(size, role=None, caption=None, bold=False, align="middleCenter", wrap=False, txt=""):
    t={"kind":"text","text":txt,"fontSize":size,"bold":bold,"alignment":align,"wrap":wrap}
    if role is not None: t["role"]=role
    if caption: t["caption"]=caption
    return [t]
def button(handler):
    return [{"kind":"button","onClick":[handler]}]

def day(name, x, caption, handler):
    return el(name, box(x,264,104,40), [{"kind":"image","color":[1,1,1,0]}]+button(handler),
              [el("Caption", STRETCH, text(15, caption=caption))])

main = el("MainPage", STRETCH, themed("background", raycast=True), [
    el("Title", box(18,16,200,32), text(18, role=0, caption="app.name", bold=True, align="middleLeft")),
    el("LanguageButton", box(284,18,60,28), themed("initbutt", raycast=True)+button("ChangeLanguageOnClick"),
       [el("Caption", STRETCH, text(13, role=1, caption="main.language", bold=True))]),
    el("SignHalo", box(95,40,170,170), themed("sign_halo")),
    el("ZodiacPicture", box(115,60,130,130), [{"kind":"image","raycast":False}]),
    el("PreviousSign", box(22,103,44,44), themed("arrow_left", raycast=True)+button("OnDecreaseButtonDown")),
    el("NextSign", box(294,103,44,44), themed("arrow_right", raycast=True)+button("OnIncreaseButtonDown")),
    el("ZodiacName", box(20,200,320,36), text(28, role=0, bold=True)),
    el("ZodiacDate", box(20,236,320,20), text(14, role=1)),
    day("YesterdayButton", 28, "main.yesterday", "SelectYesterday"),
    day("TodayButton", 128, "main.today", "SelectToday"),
    day("TomorrowButton", 228, "main.tomorrow", "SelectTomorrow"),
    el("ForecastDate", box(20,312,320,24), text(16, role=5, bold=True)),
    el("ForecastPanel", box(16,344,328,380), themed("panel"), [
        el("ForecastText", {"anchorMin":[0,0],"anchorMax":[1,1],"pivot":[0.5,0.5],"position":[0,0],"size":[-32,-36]},
           text(16, role=6, align="upperLeft", wrap=True)),
    ]),
    el("SwipeHint", box(20,736,320,20), text(12, role=1, caption="main.swipe_hint")),
])
onboarding = el("OnboardingPage", STRETCH, themed("background", raycast=True), [
    el("SignHalo", box(95,150,170,170), themed("sign_halo")),
    el("Title", box(20,340,320,40), text(24, role=0, caption="onboarding.title", bold=True)),
    el("Message", box(36,392,288,200), text(15, role=1, caption="onboarding.message", align="upperCenter", wrap=True)),
], shown=False)
failure = el("ForecastFailurePanel", STRETCH, [{"kind":"image","color":[0.05,0.03,0.12,0.55]}], [
    el("Card", box(30,250,300,290), themed("popup", raycast=True), [
        el("Title", {"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"position":[0,-24],"size":[-40,30]},
           text(18, role=6, caption="failure.title", bold=True)),
        el("Message", {"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"position":[0,-62],"size":[-40,140]},
           text(14, role=6, caption="failure.message", align="upperCenter", wrap=True)),
        el("CloseButton", {"anchorMin":[0.5,0],"anchorMax":[0.5,0],"pivot":[0.5,0],"position":[0,22],"size":[156,48]},
           themed("share", raycast=True)+button("CloseForecastFailure"),
           [el("Caption", STRETCH, text(15, role=7, caption="failure.close", bold=True))]),
    ]),
], shown=False)


def dump(o, ind=0):
    # one element per line block: compact leaves, indented children
    sp = "  "*ind
    if isinstance(o, dict) and "name" in o and ("rect" in o):
        parts=[]
        for k,v in o.items():
            if k=="children":
                inner = ",\n".join(dump(c, ind+2) for c in v)
                parts.append(f'{sp}  "children": [\n{inner}\n{sp}  ]')
            else:
                parts.append(f'{sp}  {json.dumps(k)}: {json.dumps(v, ensure_ascii=False)}')
        return sp+"{\n"+",\n".join(parts)+"\n"+sp+"}"
    return sp+json.dumps(o, ensure_ascii=False)

for page in (main, onboarding, failure):
    out = '{\n  "canvas": ' + json.dumps({"referenceWidth":360,"referenceHeight":780,"match":0.5}) + ',\n  "root":\n' + dump(page, 1) + "\n}\n"
    json.loads(out)
    open(os.path.join(OUT, page["name"] + ".json"), "w", encoding="utf-8").write(out)
