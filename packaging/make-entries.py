#!/usr/bin/env python3
"""Writes the launcher's desktop entry and the software centre's metainfo.

Both take the game's name and one-line summary from the translations in
content/lang (keys app_name and app_comment), and the application's id and
web address from content/settings.toml, so each text is kept in one place.
"""
import argparse
import pathlib
import tomllib
from xml.sax.saxutils import escape, quoteattr

# Translation file names are BCP 47 tags; desktop entries and AppStream use
# POSIX-style locales. Country parts are dropped where the language alone is
# what a system's locale would match, except Chinese, whose script follows the
# country.
LOCALE_EXCEPTIONS = {"zh-CN": "zh_CN", "no": "nb"}


def locale_of(tag):
    return LOCALE_EXCEPTIONS.get(tag, tag.split("-")[0])


def read_toml(path):
    with open(path, "rb") as f:
        return tomllib.load(f)


def desktop_escape(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace(";", "\\;")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", required=True, type=pathlib.Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("--date", required=True)
    parser.add_argument("--binary", required=True, help="the command the launcher runs")
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()

    settings = read_toml(args.content / "settings.toml")
    app_id = settings["packageId"]
    web = settings["storeWebAddress"].rstrip("/")
    texts = {}
    for path in sorted((args.content / "lang").glob("*.toml")):
        lang = read_toml(path)
        texts[path.stem] = (lang["app_name"], lang["app_comment"])
    name, comment = texts.pop("en")

    args.out.mkdir(parents=True, exist_ok=True)
    desktop = ["[Desktop Entry]", "Type=Application", f"Name={desktop_escape(name)}"]
    desktop += [f"Name[{locale_of(t)}]={desktop_escape(n)}" for t, (n, _) in texts.items() if n != name]
    desktop.append(f"Comment={desktop_escape(comment)}")
    desktop += [f"Comment[{locale_of(t)}]={desktop_escape(c)}" for t, (_, c) in texts.items()]
    desktop += [
        f"Exec={args.binary}",
        f"Icon={app_id}",
        "Terminal=false",
        "Categories=Game;ArcadeGame;",
        "Keywords=racing;motorbike;car;traffic;coins;",
        "StartupNotify=true",
    ]
    (args.out / f"{app_id}.desktop").write_text("\n".join(desktop) + "\n", encoding="utf-8")

    def translated(tag, english, others):
        lines = [f"  <{tag}>{escape(english)}</{tag}>"]
        lines += [f"  <{tag} xml:lang={quoteattr(locale_of(t))}>{escape(v)}</{tag}>" for t, v in others]
        return lines

    shots = [("menu", "The main menu"), ("garage", "The garage: vehicles and roads to unlock"),
             ("ride", "A ride through traffic")]
    xml = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<component type="desktop-application">',
           f"  <id>{escape(app_id)}</id>",
           "  <metadata_license>CC0-1.0</metadata_license>",
           "  <project_license>LicenseRef-proprietary</project_license>"]
    xml += translated("name", name, [(t, n) for t, (n, _) in texts.items() if n != name])
    xml += translated("summary", comment, [(t, c) for t, (_, c) in texts.items()])
    xml += ["  <description>",
            "    <p>Hold to speed up and steer along an endless road through three lanes of traffic."
            " Collect coins and power-ups on the way, and keep your lives as long as you can.</p>",
            "    <p>Coins unlock 25 vehicles and 10 road backgrounds in the garage. The game plays with"
            " keyboard, mouse, touch or gamepad, in 19 languages.</p>",
            "  </description>",
            f'  <launchable type="desktop-id">{escape(app_id)}.desktop</launchable>',
            f'  <url type="homepage">{escape(web)}/</url>',
            f"  <developer_name>{escape(settings['publisherName'])}</developer_name>",
            "  <categories>", "    <category>Game</category>", "    <category>ArcadeGame</category>",
            "  </categories>",
            "  <screenshots>"]
    for i, (shot, caption) in enumerate(shots):
        kind = ' type="default"' if i == 0 else ""
        xml += [f"    <screenshot{kind}>", f"      <caption>{escape(caption)}</caption>",
                f"      <image>{escape(web)}/screenshots/{shot}.png</image>", "    </screenshot>"]
    xml += ["  </screenshots>",
            "  <releases>",
            f'    <release version="{escape(args.version)}" date="{escape(args.date)}"/>',
            "  </releases>",
            '  <content_rating type="oars-1.1">',
            '    <content_attribute id="violence-cartoon">mild</content_attribute>',
            '    <content_attribute id="money-advertising">moderate</content_attribute>',
            "  </content_rating>",
            "  <supports>"]
    xml += [f"    <control>{c}</control>" for c in ("keyboard", "pointing", "touch", "gamepad")]
    xml += ["  </supports>",
            "  <provides>", f"    <binary>{escape(args.binary)}</binary>", "  </provides>",
            "</component>"]
    (args.out / f"{app_id}.metainfo.xml").write_text("\n".join(xml) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
