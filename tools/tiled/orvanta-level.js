// Orvanta 2 levels (.olvl) in Tiled: a level opens as it plays (background, object pictures,
// walls, links, the script's characters) with every key of its file as a property, and saves back
// as the game's level file. What the map does not show (comments, unknown sections and keys) is
// kept in properties whose names start with ";" or "[", and is written back as it was.
//
// Numbering is order, as the game reads it: objects from the top of the drawing order down
// (object 1 is drawn over every other), rectangles by creation across the Walls and Links layers.
// An object added in Tiled and left on top of the drawing order, where Tiled puts it, takes the
// next free number instead, so adding a villager renumbers nothing; moved down among the others,
// it takes its place in the drawing order.

/* global tiled, TileMap, TileLayer, ObjectGroup, MapObject, Tileset, TextFile, BinaryFile, File, Image */

var OLVL = (function () {
  "use strict";

  var SQUARE = 50;             // background squares are this many pixels a side
  var MAX_OBJECTS = 200;       // the game reads objects 1 to 200 ...
  var MAX_RECTANGLES = 30;     // ... rectangles 1 to 30 ...
  var MAX_STEPS = 25;          // ... script steps 1 to 25 ...
  var MAX_CHARACTERS = 10;     // ... and characters 1 to 10
  var CODE_FACTOR = 2;         // encoded fields: each character's code times this
  var FILLER = "ORVA";         // written in front of every encoded value and length
  var LATIN1 = "ISO-8859-1";   // level files are single-byte text
  var MAX_FILE_BYTES = 8 * 1024 * 1024;  // the game reads no larger data file
  var INT16 = [-32768, 32767], INT32 = [-2147483648, 2147483647];  // what the game's places hold

  // IF: the story-flag condition of an object, a rectangle or (unnumbered, on the Script layer)
  // the script; SET, YES, NO: an object's effects when its talk closes or its question is answered.
  var OBJECT_KEYS = ["PIC", "MI", "TI", "TT", "TS", "X", "Y", "TALK", "1STTALK", "2NDTALK", "MR", "MRTEXT", "WA",
                     "IF", "SET", "YES", "NO"];
  var RECT_KEYS = ["X", "Y", "W", "H", "JU", "EN", "WA", "LI", "LN", "LX", "LY", "RA", "IF"];
  var STEP_KEYS = ["DESC", "TYPE", "XPOS", "YPOS", "STRCON", "INTCON", "CHAR"];
  var SCRIPT_KEYS = ["IF"].concat(STEP_KEYS);  // the script's condition is written before its steps
  var GEN_KEYS = ["SWIDTH", "SHEIGHT", "MUSIC", "TILESET", "RETREATABLE", "RETREATX", "RETREATY"];
  var LIST_FIELDS = ["IN", "IA", "IC", "IM", "WN", "WA", "WC", "WM", "AN", "AA", "AC", "AM", "MN", "ML", "MU", "MM"];
  var LIST_SIZE = 20;
  var KNOWN_SECTIONS = ["GEN", "OBJECTS", "LAYERS", "CIN", "CCHAR"];

  // Layer names; the map's own tile layer and tilesets are for looking only and are never read back.
  var L_BACKGROUND = "Background", L_OBJECTS = "Objects", L_WALLS = "Walls", L_LINKS = "Links",
      L_CHARACTERS = "Characters", L_SCRIPT = "Script";
  var P_HEADER = ";header", P_END = ";end", P_NOTE = ";";  // comments: before [GEN], at the end, before an entity
  var P_LAST_READ = ";last object read";  // the Objects layer's highest object id that came from the file

  function Refusal(message) { this.message = message; }

  function refuse(message) { throw new Refusal(message); }

  // The game matches names without regard to the case of A-Z only: a Latin-1 letter such as µ or
  // ÿ is no small letter of anything (in Unicode their capitals lie outside Latin-1).
  function upper(s) {
    return s.replace(/[a-z]+/g, function (m) { return m.toUpperCase(); });
  }

  // A stable merge sort: the script engine's own sort took seconds for a few thousand keys.
  // `before(a, b)` says whether a comes strictly before b.
  function mergeSort(items, before) {
    var a = items.slice(), b = new Array(a.length);
    for (var width = 1; width < a.length; width *= 2) {
      for (var lo = 0; lo < a.length; lo += 2 * width) {
        var mid = Math.min(lo + width, a.length), hi = Math.min(lo + 2 * width, a.length);
        var i = lo, j = mid, k = lo;
        while (i < mid && j < hi) b[k++] = before(a[j], a[i]) ? a[j++] : a[i++];
        while (i < mid) b[k++] = a[i++];
        while (j < hi) b[k++] = a[j++];
      }
      var t = a; a = b; b = t;
    }
    return a;
  }

  // Appends the items of `more` to `list` in place: a growing list is never copied.
  function pushAll(list, more) {
    for (var i = 0; i < more.length; ++i) list.push(more[i]);
    return list;
  }

  // The game's blanks only: a no-break space (code 160) is an encoded "P", never trimmed.
  function trimBlanks(s) { return s.replace(/^[ \t\r\v\f]+|[ \t\r\v\f]+$/g, ""); }

  // A value as the game takes it: a pair of quotes around it is not part of it.
  function gameText(v) {
    v = trimBlanks(String(v));
    return v.length >= 2 && (v[0] === "\"" || v[0] === "'") && v[v.length - 1] === v[0] ? v.substring(1, v.length - 1) : v;
  }

  // Numbers the game reads: a sign right before the digits, decimal digits with an optional
  // fraction (either side of the point may be empty, not both), nothing else.
  function isNumber(text) { return /^[ \t\r\n]*[+-]?(\d+\.?\d*|\.\d+)[ \t\r\n]*$/.test(gameText(text)); }
  function toNumber(text) { return Number(trimBlanks(gameText(text))); }

  // The whole number the game makes of a place: the nearest, ties to even.
  function roundHalfEven(v) {
    var r = Math.abs(v % 1) === 0.5 ? 2 * Math.round(v / 2) : Math.round(v);
    return r === 0 ? 0 : r;
  }
  function numberText(v) { return String(Math.round(v * 1000) / 1000); }  // for messages only

  function mapPictureName(pic) {
    var zeros = pic <= 9 ? "00" : pic <= 99 ? "0" : "";
    return zeros + String(pic + 1) + ".gif";
  }

  function folderOf(path) { var i = path.lastIndexOf("/"); return i < 0 ? "." : path.substring(0, i); }

  // ---------------------------------------------------------------------------------------------
  // The level file as the game reads it: sections of key=value lines; keys and section names
  // match without regard to letter case; comments (";") and anything else are kept as text.

  // The bytes as the game reads them, one character each: a text reader would take a byte-order
  // mark for UTF-8 and drop a carriage return inside a line. A file the game would not read is
  // refused before anything is built.
  function readText(fileName) {
    var file = new BinaryFile(fileName, BinaryFile.ReadOnly);
    var size = file.size;
    if (size > MAX_FILE_BYTES) {
      file.close();
      refuse(fileName + ": " + size + " bytes, more than the " + MAX_FILE_BYTES + " bytes the game reads");
    }
    var bytes = new Uint8Array(file.readAll());
    file.close();
    var parts = [], codes = [];
    for (var i = 0; i < bytes.length; i += 8192) {
      var end = Math.min(i + 8192, bytes.length);
      codes.length = end - i;
      for (var j = i; j < end; ++j) codes[j - i] = bytes[j];
      parts.push(String.fromCharCode.apply(null, codes));
    }
    return parts.join("");
  }

  function parse(text, name) {
    var lines = text.split(/\r?\n/);
    if (lines.length && lines[lines.length - 1] === "") lines.pop();
    var level = { header: [], sections: [], end: [] };
    var seen = {};
    var section = null;
    var pending = [];  // comment lines waiting for what follows them
    lines.forEach(function (raw, index) {
      var line = trimBlanks(raw);
      if (line === "") return;  // blank lines are layout; the writer lays them out itself
      if (line[0] === "[") {
        var close = line.indexOf("]");
        var sectionName = (close < 0 ? line.substring(1) : line.substring(1, close));
        sectionName = trimBlanks(sectionName);
        var key = upper(sectionName);
        if (seen[key]) refuse(name + ":" + (index + 1) + ": section [" + sectionName + "] appears twice; the game reads only the first");
        seen[key] = true;
        section = { name: sectionName, key: key, before: pending, entries: [] };
        pending = [];
        level.sections.push(section);
        return;
      }
      var eq = line.indexOf("=");
      if (line[0] === ";" || eq < 0 || !section) {
        // Before the first section nothing is read: keep those lines with the header as they stand.
        if (!section) level.header.push(raw); else pending.push(raw);
        return;
      }
      section.entries.push({ key: trimBlanks(line.substring(0, eq)), value: trimBlanks(line.substring(eq + 1)),
                             before: pending, line: index + 1 });
      pending = [];
    });
    level.end = pending;
    return level;
  }

  function sectionOf(level, key) {
    for (var i = 0; i < level.sections.length; ++i) if (level.sections[i].key === key) return level.sections[i];
    return null;
  }

  // Splits "1STTALK12" into the key's name and its number, for the names given.
  function numbered(key, names) {
    var m = /^(.*?)([1-9][0-9]*)$/.exec(key);
    if (!m) return null;
    var base = upper(m[1]);
    return names.indexOf(base) >= 0 ? { name: base, n: parseInt(m[2], 10) } : null;
  }

  // Guards against what the game would read differently from what the map shows.
  function checkUnique(section, fileName) {
    var seen = {};
    section.entries.forEach(function (e) {
      var k = upper(e.key);
      if (seen[k]) refuse(fileName + ":" + e.line + ": [" + section.name + "] " + e.key + " appears twice; the game reads only the first");
      seen[k] = true;
    });
  }

  // ---------------------------------------------------------------------------------------------
  // Encoded fields of section GEN: the plain text is shown, the encoding written.

  function decode(text) {
    var out = "";
    for (var i = 0; i < text.length; ++i) out += String.fromCharCode(Math.floor(text.charCodeAt(i) / CODE_FACTOR));
    return out;
  }

  function encode(text) {
    var out = "";
    for (var i = 0; i < text.length; ++i) out += String.fromCharCode(text.charCodeAt(i) * CODE_FACTOR);
    return out;
  }

  function encodable(text) {
    if (text.length > 99) return false;
    for (var i = 0; i < text.length; ++i) if (text.charCodeAt(i) * CODE_FACTOR > 255) return false;
    return true;
  }

  function listKey(key) {
    var m = /^([A-Za-z]{2})(L?)([1-9][0-9]*)$/.exec(key);
    if (!m || LIST_FIELDS.indexOf(upper(m[1])) < 0 || parseInt(m[3], 10) > LIST_SIZE) return null;
    return { field: upper(m[1]) + m[3], isLength: m[2] !== "" };
  }

  // ---------------------------------------------------------------------------------------------
  // Pictures. A level of the world's sources (content/levels) shows the sources' PNG pictures,
  // whose alpha is the see-through, and its objects come from the one tileset of map pictures
  // that the content build keeps (pictures/map-pictures.tsx, tile id = picture number). A level
  // of a built world (a program folder) shows its GIF pictures through the copy the build puts
  // beside them (Images/Map/map-pictures.tsx), or one made here for an older world. One tileset
  // a picture crashed Tiled's reload of the larger levels.
  // Every picture tileset stands its objects on their top-left corner, where the level file
  // places them, so the Y Tiled shows is the file's Y.

  var MAP_TILESET = "map-pictures";

  function pictureSource(levelFile) {
    var dir = folderOf(levelFile);
    var sources = dir + "/../pictures";
    if (File.exists(sources + "/" + MAP_TILESET + ".tsx")) return { root: sources, ext: ".png", tsx: sources + "/" + MAP_TILESET + ".tsx" };
    var candidates = [dir, dir + "/../../build", dir + "/../../build-dev"];
    for (var i = 0; i < candidates.length; ++i) {
      var tsx = candidates[i] + "/Images/Map/" + MAP_TILESET + ".tsx";
      if (File.exists(candidates[i] + "/Images/Map"))
        return { root: candidates[i], ext: ".gif", tsx: File.exists(tsx) ? tsx : null };
    }
    return { root: dir, ext: ".gif", tsx: null };
  }

  function loadImage(path) {
    if (!File.exists(path)) return null;
    var img = new Image(path);
    return img.width > 0 && img.height > 0 ? { path: path, width: img.width, height: img.height } : null;
  }

  // An image-collection tileset whose tile ids are given: tiles are added up to the id, those
  // without a picture stay empty.
  function tileWithId(ts, id, path) {
    while (ts.tileCount <= id) ts.addTile();
    var tile = ts.tile(id);
    if (!tile.imageFileName) {
      if (!loadImage(path)) return null;
      tile.imageFileName = path;
    }
    return tile;
  }

  // The tile of each map picture number, from the one tileset of map pictures, and of each
  // script character's picture; a tileset joins the map only when a picture of its is shown.
  function pictureTiles(map, source) {
    var mapSet = null, charTiles = {};
    function mapTileset() {
      if (mapSet) return mapSet;
      // The file's tileset is shared and read-only: its alignment is written in the file.
      if (source.tsx) mapSet = tiled.tilesetFormat("tsx").read(source.tsx);
      if (!mapSet) {
        mapSet = new Tileset(MAP_TILESET);
        mapSet.objectAlignment = Tileset.TopLeft;
      }
      map.addTileset(mapSet);
      return mapSet;
    }
    return {
      map: function (pic) {
        var ts = mapTileset();
        if (source.tsx) return ts.tile(pic) || null;
        return tileWithId(ts, pic, source.root + "/Images/Map/" + mapPictureName(pic));
      },
      // A script's character is one picture of its own tileset: an image collection made here
      // has no tile size, and Tiled's own formats refuse to read it back.
      character: function (name) {
        if (charTiles.hasOwnProperty(name)) return charTiles[name];
        var img = loadImage(source.root + "/Images/NPCs/" + name + source.ext);
        var tile = null;
        if (img) {
          var ts = new Tileset(name);
          ts.setTileSize(img.width, img.height);
          ts.image = img.path;
          ts.objectAlignment = Tileset.TopLeft;
          map.addTileset(ts);
          tile = ts.tile(0);
        }
        charTiles[name] = tile;
        return tile;
      },
    };
  }

  // Where a tile object's Y lies in Tiled: its top edge in our tilesets, its bottom edge in a
  // tileset that does not say (Tiled's own default).
  function standsOnTop(tile) { return tile.tileset.objectAlignment === Tileset.TopLeft; }

  // ---------------------------------------------------------------------------------------------
  // Reading a level into a map.

  function setNote(target, lines) { if (lines.length) target.setProperty(P_NOTE, lines.join("\n")); }

  function readLevel(fileName) {
    var level = parse(readText(fileName), fileName);
    level.sections.forEach(function (s) { if (KNOWN_SECTIONS.indexOf(s.key) >= 0) checkUnique(s, fileName); });
    var gen = sectionOf(level, "GEN") || { entries: [], before: [] };
    var genKeys = {};
    gen.entries.forEach(function (e) { genKeys[upper(e.key)] = e.value; });

    // A size the game refuses is refused here too: the map's layers are built to it.
    function size(key, otherwise) {
      var v = genKeys[key];
      if (v === undefined || !isNumber(v)) return otherwise;
      var n = roundHalfEven(toNumber(v));
      if (n < INT16[0] || n > INT16[1]) refuse(fileName + ": [GEN] " + key + "=" + v + " lies outside what the game reads (" + INT16.join(" to ") + ")");
      return n;
    }
    var width = size("SWIDTH", 320), height = size("SHEIGHT", 240);
    var cols = Math.max(1, Math.round(width / SQUARE + 1)), rows = Math.max(1, Math.round(height / SQUARE + 1));

    var map = new TileMap();
    map.setSize(cols, rows);
    map.setTileSize(SQUARE, SQUARE);
    var source = pictureSource(fileName);
    var tiles = pictureTiles(map, source);

    // Map properties: GEN's keys (the encoded lists as plain text), comments, unknown sections.
    if (level.header.length) map.setProperty(P_HEADER, level.header.join("\n"));
    if (level.end.length) map.setProperty(P_END, level.end.join("\n"));
    if (gen.before.length) map.setProperty(";[GEN]", gen.before.join("\n"));
    var lists = {}, notes = {};
    gen.entries.forEach(function (e) {
      var lk = listKey(e.key);
      var name = lk ? lk.field : upper(e.key);
      if (e.before.length) pushAll(notes[name] || (notes[name] = []), e.before);
      if (!lk) { map.setProperty(name, e.value); return; }
      if (!lists[lk.field]) lists[lk.field] = {};
      lists[lk.field][lk.isLength ? "length" : "value"] = e.value;
    });
    Object.keys(notes).forEach(function (name) { map.setProperty(";" + name, notes[name].join("\n")); });
    Object.keys(lists).forEach(function (field) {
      var pair = lists[field];
      if (pair.value === undefined || pair.length === undefined)
        refuse(fileName + ": [GEN] " + field + " needs both its value and its length key");
      var len = decode(pair.length).substring(4, 6);
      if (!/^[0-9][0-9]?$/.test(len)) refuse(fileName + ": [GEN] " + field + ": the length key does not hold a length");
      map.setProperty(field, decode(pair.value).substr(4, parseInt(len, 10)));
    });
    level.sections.forEach(function (s) {
      if (KNOWN_SECTIONS.indexOf(s.key) >= 0) return;
      var body = s.before;
      var lines = [];
      s.entries.forEach(function (e) { pushAll(lines, e.before); lines.push(e.key + "=" + e.value); });
      map.setProperty("[" + s.name + "]", lines.join("\n"));
      if (body.length) map.setProperty(";[" + s.name + "]", body.join("\n"));
    });

    // Background: the top-left square of its picture repeated over the level, as the game draws it.
    var bgLayer = new TileLayer(L_BACKGROUND);
    bgLayer.width = cols;
    bgLayer.height = rows;
    var bg = loadImage(source.root + "/Images/Background/" + (genKeys.TILESET || "") + source.ext);
    if (bg && bg.width >= SQUARE && bg.height >= SQUARE) {
      var bgSet = new Tileset("Background " + genKeys.TILESET);
      bgSet.setTileSize(SQUARE, SQUARE);
      bgSet.image = bg.path;
      map.addTileset(bgSet);
      var edit = bgLayer.edit();
      for (var y = 0; y < rows; ++y) for (var x = 0; x < cols; ++x) edit.setTile(x, y, bgSet.tile(0));
      edit.apply();
    }
    bgLayer.locked = true;
    map.addLayer(bgLayer);

    var made = [];
    var objectLayer = readObjects(level, fileName, tiles, made);
    map.addLayer(objectLayer);  // its objects are given their ids here
    var lastRead = 0;
    made.forEach(function (o) { lastRead = Math.max(lastRead, o.id); });
    objectLayer.setProperty(P_LAST_READ, lastRead);
    readRectangles(level, fileName, map);
    map.addLayer(readCharacters(level, fileName, tiles));
    map.addLayer(readScript(level, fileName));
    return map;
  }

  // Where the game stops reading numbered entities: the first number whose key is empty or missing.
  function firstGap(byNumber, key) {
    var n = 1;
    while (byNumber[n] && byNumber[n].keys[key] !== undefined && byNumber[n].keys[key] !== "") ++n;
    return n;
  }

  // Places the game reads as whole numbers in `range`; a text that is not the plain whole number
  // the writer would make of it is kept beside the object, so an unmoved object keeps it.
  var AS_WRITTEN = " as written";
  function requireNumbers(fileName, what, ent, keys, range, o) {
    keys.forEach(function (k) {
      var v = ent.keys[k];
      if (v === undefined) refuse(fileName + ": " + what + " has no " + k + ": it would keep a place from the level before");
      if (!isNumber(v)) refuse(fileName + ": " + what + ": " + k + "=" + v + " is not a number");
      var n = roundHalfEven(toNumber(v));
      if (n < range[0] || n > range[1])
        refuse(fileName + ": " + what + ": " + k + "=" + v + " lies outside what the game reads (" + range.join(" to ") + ")");
      if (v !== String(n)) o.setProperty(";" + k + AS_WRITTEN, v);
    });
  }

  // The text of a place: the file's own while it still says the same, else the whole number the
  // game would make of it.
  function placeText(where, key, v, p, range) {
    var written = p[";" + key + AS_WRITTEN];
    if (written !== undefined && isNumber(written) && Math.abs(toNumber(written) - v) < 1e-6) return String(written);
    var n = roundHalfEven(v);
    if (!isFinite(n) || n < range[0] || n > range[1])
      refuse(where + ": " + key + "=" + numberText(v) + " lies outside what the game reads (" + range.join(" to ") + ")");
    return String(n);
  }

  function looseKeysTo(target, loose) {
    loose.forEach(function (e) {
      target.setProperty(e.key, e.value);
      if (e.before.length) target.setProperty(";" + e.key, e.before.join("\n"));
    });
  }

  function readObjects(level, fileName, tiles, made) {
    var layer = new ObjectGroup(L_OBJECTS);
    layer.drawOrder = ObjectGroup.IndexOrder;
    var s = sectionOf(level, "OBJECTS");
    if (!s) return layer;
    var groups = entitiesAll(s, OBJECT_KEYS);
    var gap = firstGap(groups.byNumber, "PIC");
    Object.keys(groups.byNumber).forEach(function (n) {
      if (n >= gap) refuse(fileName + ": [OBJECTS] object " + n + " comes after PIC" + gap + " is missing: the game never reads it");
    });
    if (gap - 1 > MAX_OBJECTS) refuse(fileName + ": [OBJECTS] object " + (MAX_OBJECTS + 1) + ": the game reads only " + MAX_OBJECTS);
    if (s.before.length) layer.setProperty(";[OBJECTS]", s.before.join("\n"));
    looseKeysTo(layer, groups.loose);
    // The game draws object 1 last, over the others: it goes to the top of Tiled's drawing order.
    for (var n = gap - 1; n >= 1; --n) {
      var ent = groups.byNumber[n];
      var what = "object " + n;
      var o = new MapObject(label(ent.keys));
      requireNumbers(fileName, what, ent, ["X", "Y"], INT32, o);
      if (!/^\s*\d+\s*$/.test(ent.keys.PIC) || parseInt(ent.keys.PIC, 10) > 32766)
        refuse(fileName + ": " + what + ": PIC=" + ent.keys.PIC + " is not a picture number");
      var pic = parseInt(ent.keys.PIC, 10);
      var drawn = (ent.keys.TS === undefined || ent.keys.TS === "" || ent.keys.TS === "0");
      var tile = tiles.map(pic);
      var x = toNumber(ent.keys.X), y = toNumber(ent.keys.Y);
      if (tile && drawn) {
        o.tile = tile;
        o.width = tile.width;
        o.height = tile.height;
        o.x = x;
        o.y = y;
        o.tileFlippedHorizontally = ent.keys.MI === "T";
      } else {
        // Not drawn by the game (a tileset tile) or without its picture: its outline.
        o.x = x;
        o.y = y;
        o.width = tile ? tile.width : 16;
        o.height = tile ? tile.height : 16;
      }
      o.type = kind(ent.keys);
      setNote(o, ent.before);
      OBJECT_KEYS.concat(Object.keys(ent.keys).sort()).forEach(function (k) {
        if (k === "X" || k === "Y" || !ent.keys.hasOwnProperty(k)) return;
        o.setProperty(k, ent.keys[k]);
      });
      layer.addObject(o);
      made.push(o);
    }
    return layer;
  }

  // Numbered keys of any name: known names first, others by their trailing number.
  function entitiesAll(section, known) {
    var byNumber = {}, loose = [];
    section.entries.forEach(function (e) {
      var k = numbered(e.key, known);
      if (!k) {
        var m = /^(.*[A-Za-z_])([1-9][0-9]*)$/.exec(e.key);
        k = m ? { name: m[1], n: parseInt(m[2], 10) } : null;
      }
      if (!k) { loose.push(e); return; }
      if (!byNumber[k.n]) byNumber[k.n] = { n: k.n, keys: {}, before: [] };
      byNumber[k.n].keys[k.name] = e.value;
      pushAll(byNumber[k.n].before, e.before);
    });
    return { byNumber: byNumber, loose: loose };
  }

  function kind(keys) {
    var talks = keys.TALK === "T", reads = keys.MR === "T";
    return talks && reads ? "talker, mind" : talks ? "talker" : reads ? "mind" : "";
  }

  // What shows on the map under the object: who talks, whose mind can be read, what is not drawn.
  function label(keys) {
    var parts = [];
    if (keys.TALK === "T") parts.push("talk" + (keys.TI ? " (" + keys.TI + ")" : ""));
    if (keys.MR === "T") parts.push("mind");
    if (keys.TS !== undefined && keys.TS !== "" && keys.TS !== "0") parts.push("tileset tile " + keys.TS);
    if (keys.IF) parts.push("if " + keys.IF);
    return parts.join(", ");
  }

  // The layers join the map before their rectangles do: the map numbers objects as they arrive,
  // so walls and links keep the file's order between them (walls after links stay after them).
  function readRectangles(level, fileName, map) {
    var walls = new ObjectGroup(L_WALLS), links = new ObjectGroup(L_LINKS);
    walls.color = "#ff3030";
    links.color = "#30a0ff";
    map.addLayer(walls);
    map.addLayer(links);
    var s = sectionOf(level, "LAYERS");
    if (!s) return;
    var groups = entitiesAll(s, RECT_KEYS);
    var gap = firstGap(groups.byNumber, "X");
    Object.keys(groups.byNumber).forEach(function (n) {
      if (n >= gap) refuse(fileName + ": [LAYERS] rectangle " + n + " comes after X" + gap + " is missing: the game never reads it");
      if (n > MAX_RECTANGLES) refuse(fileName + ": [LAYERS] rectangle " + n + ": the game reads only " + MAX_RECTANGLES);
    });
    if (s.before.length) walls.setProperty(";[LAYERS]", s.before.join("\n"));
    looseKeysTo(walls, groups.loose);
    for (var n = 1; n < gap; ++n) {
      var ent = groups.byNumber[n];
      var isLink = ent.keys.LI === "T";
      var name = isLink ? "to " + (ent.keys.LN || "?") : ent.keys.EN === "T" ? "" : "(not enabled)";
      if (ent.keys.IF) name += (name ? ", " : "") + "if " + ent.keys.IF;
      var o = new MapObject(name);
      requireNumbers(fileName, "rectangle " + n, ent, ["X", "Y", "W", "H"], INT16, o);
      var w = toNumber(ent.keys.W), h = toNumber(ent.keys.H);
      if (w < 0 || h < 0) refuse(fileName + ": rectangle " + n + " has a negative size");
      o.x = toNumber(ent.keys.X);
      o.y = toNumber(ent.keys.Y);
      o.width = w;
      o.height = h;
      setNote(o, ent.before);
      RECT_KEYS.concat(Object.keys(ent.keys).sort()).forEach(function (k) {
        if (["X", "Y", "W", "H"].indexOf(k) >= 0 || !ent.keys.hasOwnProperty(k)) return;
        o.setProperty(k, ent.keys[k]);
      });
      (isLink ? links : walls).addObject(o);
    }
  }

  // The script's characters, shown where its first placing step (type 1) puts them; their keys
  // ("PIC" + number) are properties of the layer, as the script's keys are of the Script layer.
  function readCharacters(level, fileName, tiles) {
    var layer = new ObjectGroup(L_CHARACTERS);
    var s = sectionOf(level, "CCHAR");
    if (!s) return layer;
    var groups = entitiesAll(s, ["PIC"]);
    Object.keys(groups.byNumber).forEach(function (n) {
      if (n > MAX_CHARACTERS && groups.byNumber[n].keys.PIC) refuse(fileName + ": [CCHAR] character " + n + ": the game reads only " + MAX_CHARACTERS);
    });
    if (s.before.length) layer.setProperty(";[CCHAR]", s.before.join("\n"));
    s.entries.forEach(function (e) {
      layer.setProperty(upper(e.key), e.value);
      if (e.before.length) layer.setProperty(";" + upper(e.key), e.before.join("\n"));
    });
    var steps = sectionOf(level, "CIN");
    var stepKeys = steps ? entitiesAll(steps, STEP_KEYS).byNumber : {};
    Object.keys(groups.byNumber).forEach(function (n) {
      var name = groups.byNumber[n].keys.PIC;
      if (!name) return;
      var o = new MapObject(n + ": " + name);
      var place = null;
      Object.keys(stepKeys).sort(function (a, b) { return a - b; }).forEach(function (k) {
        var st = stepKeys[k].keys;
        if (!place && st.TYPE === "1" && st.CHAR === String(n) && isNumber(st.XPOS || "") && isNumber(st.YPOS || ""))
          place = { x: toNumber(st.XPOS), y: toNumber(st.YPOS) };
      });
      place = place || { x: 0, y: 0 };
      var tile = tiles.character(name);
      o.x = place.x;
      if (tile) { o.tile = tile; o.width = tile.width; o.height = tile.height; o.y = place.y; }
      else { o.y = place.y; o.width = 16; o.height = 16; }
      layer.addObject(o);
    });
    layer.locked = true;  // where a character stands is the script's business: edit its steps
    return layer;
  }

  function readScript(level, fileName) {
    var layer = new ObjectGroup(L_SCRIPT);
    var s = sectionOf(level, "CIN");
    if (!s) return layer;
    var groups = entitiesAll(s, STEP_KEYS);
    Object.keys(groups.byNumber).forEach(function (n) {
      if (n > MAX_STEPS && groups.byNumber[n].keys.TYPE) refuse(fileName + ": [CIN] step " + n + ": the game reads only " + MAX_STEPS);
    });
    if (s.before.length) layer.setProperty(";[CIN]", s.before.join("\n"));
    s.entries.forEach(function (e) {
      layer.setProperty(upper(e.key), e.value);
      if (e.before.length) layer.setProperty(";" + upper(e.key), e.before.join("\n"));
    });
    return layer;
  }

  // ---------------------------------------------------------------------------------------------
  // Writing a map as a level. Everything is checked and laid out before the file is opened, so a
  // refused map never leaves half a file.

  function props(target) { return target.properties ? target.properties() : {}; }

  function valueLine(where, key, value) {
    if (typeof value !== "string") value = String(value);
    // A carriage return alone is part of the line to the game; a line feed would end it.
    if (/\n/.test(value)) refuse(where + ": " + key + " holds a line break; a level file keeps one value a line");
    if (key === "" || /[=\r\n]/.test(key) || key[0] === ";" || key[0] === "[")
      refuse(where + ": \"" + key + "\" cannot be a key of a level file");
    return key + "=" + value;
  }

  function noteLines(text) { return text === undefined || text === "" ? [] : String(text).split("\n"); }

  function layerNamed(map, name) {
    for (var i = 0; i < map.layerCount; ++i) if (map.layerAt(i).name === name) return map.layerAt(i);
    return null;
  }

  function objectsOf(layer) { return layer && layer.isObjectLayer ? layer.objects : []; }

  // Key lines of a property set whose keys are written as they are, in a stable order:
  // the known names in the game's order by number, then the rest by name.
  function keyedLines(where, p, knownNames) {
    var keys = Object.keys(p).filter(function (k) { return k[0] !== ";" && k[0] !== "["; });
    function rank(k) {
      if (knownNames.indexOf(k) >= 0) return [0, 0, knownNames.indexOf(k), ""];
      var m = numbered(k, knownNames);
      return m ? [0, m.n, knownNames.indexOf(m.name), ""] : [1, 0, 0, k];
    }
    var ranked = keys.map(function (k) { var r = rank(k); r.push(k); return r; });
    keys = mergeSort(ranked, function (ra, rb) {
      for (var i = 0; i < 3; ++i) if (ra[i] !== rb[i]) return ra[i] < rb[i];
      return ra[3] < rb[3];
    }).map(function (r) { return r[4]; });
    var out = [];
    keys.forEach(function (k) {
      pushAll(out, noteLines(p[";" + k]));
      out.push(valueLine(where, k, p[k]));
    });
    return out;
  }

  function entityLines(where, n, p, knownNames, placed) {
    var out = noteLines(p[P_NOTE]);
    knownNames.forEach(function (k) { if (placed.hasOwnProperty(k)) out.push(valueLine(where, k + n, placed[k])); });
    Object.keys(p).filter(function (k) { return k[0] !== ";" && !placed.hasOwnProperty(k) && knownNames.indexOf(k) < 0; })
      .sort().forEach(function (k) { out.push(valueLine(where, k + n, p[k])); });
    return out;
  }

  function checkShape(where, o) {
    if (o.rotation) refuse(where + " is rotated; levels have no rotation");
    if (o.shape !== MapObject.Rectangle) refuse(where + " is not a rectangle");
  }

  // The picture number whose file is named `name` (without ".gif"), or "" when none is.
  function pictureNumberOf(name) {
    if (!/^[0-9]+$/.test(name)) return "";
    var pic = parseInt(name, 10) - 1;
    return pic >= 0 && mapPictureName(pic) === name + ".gif" ? String(pic) : "";
  }

  // Objects on a layer the writer does not read would be lost without a word.
  function checkLayers(map) {
    var known = [L_BACKGROUND, L_OBJECTS, L_WALLS, L_LINKS, L_CHARACTERS, L_SCRIPT];
    for (var i = 0; i < map.layerCount; ++i) {
      var layer = map.layerAt(i);
      if (known.indexOf(layer.name) < 0 && layer.isObjectLayer && layer.objectCount > 0)
        refuse("layer \"" + layer.name + "\" holds objects, but a level has only the layers " + known.join(", "));
    }
  }

  function writeObjects(map) {
    var layer = layerNamed(map, L_OBJECTS);
    var objects = objectsOf(layer).slice().reverse();  // the top of the drawing order is object 1
    // Objects added since the file was read and still above every object it held go last.
    var lastRead = layer ? Number(props(layer)[P_LAST_READ]) : NaN;
    if (isFinite(lastRead)) {
      var added = 0;
      while (added < objects.length && objects[added].id > lastRead) ++added;
      var appended = objects.slice(0, added).sort(function (a, b) { return a.id - b.id; });
      objects = objects.slice(added).concat(appended);
    }
    if (objects.length > MAX_OBJECTS) refuse("the Objects layer holds " + objects.length + " objects; the game reads " + MAX_OBJECTS);
    var out = [];
    objects.forEach(function (o, i) {
      var n = i + 1, where = "object " + n + " (id " + o.id + ", at " + numberText(o.x) + "," + numberText(o.y) + ")";
      if (o.rotation) refuse(where + " is rotated; levels have no rotation");
      if (o.tileFlippedVertically) refuse(where + " is flipped upside down; the game only mirrors left to right");
      var p = props(o);
      var pic = p.PIC === undefined ? "" : String(p.PIC);
      // An object stamped from one of the level's pictures takes its number from the picture.
      if (trimBlanks(pic) === "" && o.tile)
        pic = o.tile.tileset.name === MAP_TILESET ? String(o.tile.id) : pictureNumberOf(o.tile.tileset.name);
      if (trimBlanks(pic) === "") refuse(where + " has no PIC: the objects after it would be lost");
      var placed = {};
      OBJECT_KEYS.forEach(function (k) { if (p.hasOwnProperty(k)) placed[k] = String(p[k]); });
      placed.PIC = pic;
      placed.X = placeText(where, "X", o.x, p, INT32);
      placed.Y = placeText(where, "Y", o.tile && !standsOnTop(o.tile) ? o.y - o.height : o.y, p, INT32);
      if (o.tile) {
        // A flip made in Tiled is the mirror flag; an unchanged one keeps the flag's own text.
        if (o.tileFlippedHorizontally && placed.MI !== "T") placed.MI = "T";
        if (!o.tileFlippedHorizontally && placed.MI === "T") delete placed.MI;
      }
      pushAll(out, entityLines(where, n, p, OBJECT_KEYS, placed));
    });
    return { lines: out, layer: layer };
  }

  function writeRectangles(map) {
    var walls = layerNamed(map, L_WALLS), links = layerNamed(map, L_LINKS);
    var rects = objectsOf(walls).concat(objectsOf(links));
    rects.sort(function (a, b) { return a.id - b.id; });  // creation order is numbering order
    if (rects.length > MAX_RECTANGLES) refuse("Walls and Links hold " + rects.length + " rectangles; the game reads " + MAX_RECTANGLES);
    var out = [];
    rects.forEach(function (o, i) {
      var n = i + 1, where = "rectangle " + n + " (id " + o.id + ")";
      checkShape(where, o);
      var p = props(o);
      var placed = {};
      RECT_KEYS.forEach(function (k) { if (p.hasOwnProperty(k)) placed[k] = String(p[k]); });
      ["X", "Y", "W", "H"].forEach(function (k, i) {
        placed[k] = placeText(where, k, [o.x, o.y, o.width, o.height][i], p, INT16);
      });
      pushAll(out, entityLines(where, n, p, RECT_KEYS, placed));
    });
    return { lines: out, layer: walls };
  }

  function writeGen(map) {
    var p = props(map);
    var out = noteLines(p[";[GEN]"]);
    var plain = {}, lists = {};
    Object.keys(p).forEach(function (k) {
      if (k[0] === ";" || k[0] === "[") return;
      var lk = listKey(k);
      if (lk && lk.isLength) refuse("map property " + k + ": length keys are written with their field");
      if (lk) lists[lk.field] = String(p[k]); else plain[k] = p[k];
    });
    // Each key's comment lines go with it.
    Object.keys(plain).forEach(function (k) { if (p.hasOwnProperty(";" + k)) plain[";" + k] = p[";" + k]; });
    pushAll(out, keyedLines("map", plain, GEN_KEYS));
    for (var i = 1; i <= LIST_SIZE; ++i) {
      LIST_FIELDS.forEach(function (name) {
        var field = name + i;
        if (!lists.hasOwnProperty(field)) return;
        var value = lists[field];
        if (!encodable(value)) refuse("map property " + field + ": an encoded field holds at most 99 plain ASCII characters");
        var len = String(value.length);
        if (len.length < 2) len = "0" + len;
        pushAll(out, noteLines(p[";" + field]));
        out.push(valueLine("map", field, encode(FILLER + value)));
        out.push(valueLine("map", name + "L" + i, encode(FILLER + len)));
      });
    }
    return out;
  }

  function section(name, before, lines) {
    return { name: name, before: noteLines(before), lines: lines };
  }

  function writeLevel(map, fileName) {
    try {
      var mp = props(map);
      checkLayers(map);
      var sections = [section("GEN", undefined, writeGen(map))];
      var objects = writeObjects(map);
      var objectLayerKeys = objects.layer ? Object.keys(props(objects.layer)).filter(function (k) { return k !== P_LAST_READ; }) : [];
      if (objects.lines.length || objectLayerKeys.length)
        sections.push(section("OBJECTS", props(objects.layer || map)[";[OBJECTS]"],
                              objects.lines.concat(objects.layer ? keyedLines("Objects layer", props(objects.layer), []) : [])));
      var rects = writeRectangles(map);
      if (rects.lines.length || rects.layer && Object.keys(props(rects.layer)).length)
        sections.push(section("LAYERS", rects.layer ? props(rects.layer)[";[LAYERS]"] : undefined,
                              rects.lines.concat(rects.layer ? keyedLines("Walls layer", props(rects.layer), []) : [])));
      var chars = layerNamed(map, L_CHARACTERS);
      if (chars && Object.keys(props(chars)).length)
        sections.push(section("CCHAR", props(chars)[";[CCHAR]"], keyedLines("Characters layer", props(chars), ["PIC"])));
      var script = layerNamed(map, L_SCRIPT);
      if (script && Object.keys(props(script)).length)
        sections.push(section("CIN", props(script)[";[CIN]"], keyedLines("Script layer", props(script), SCRIPT_KEYS)));
      Object.keys(mp).sort().forEach(function (k) {
        var m = /^\[(.*)\]$/.exec(k);
        if (!m) return;
        if (KNOWN_SECTIONS.indexOf(upper(m[1])) >= 0) refuse("map property " + k + " would repeat a section the map writes");
        sections.push({ name: m[1], before: noteLines(mp[";" + k]), lines: noteLines(mp[k]) });
      });

      var lines = noteLines(mp[P_HEADER]);
      sections.forEach(function (s, i) {
        if (i > 0) lines.push("");
        pushAll(lines, s.before);
        lines.push("[" + s.name + "]");
        pushAll(lines, s.lines);
      });
      var end = noteLines(mp[P_END]);
      if (end.length) pushAll(lines, [""].concat(end));
      lines.forEach(function (line) {
        var at = line.search(/[^\x00-\xff]/);
        if (at < 0) return;
        // The character whole (both halves of a pair beyond the first plane), and whose it is.
        var code = line.charCodeAt(at);
        var ch = code >= 0xd800 && code < 0xdc00 ? line.substr(at, 2) : line.charAt(at);
        var eq = line.indexOf("=");
        var whose = line[0] === ";" || eq < 0 || eq > at ? "the line \"" + line + "\"" : "key " + line.substring(0, eq);
        refuse(whose + " holds \"" + ch + "\", which a level file cannot hold: it is Latin-1 text");
      });
      var text = lines.join("\n") + "\n";

      var file = new TextFile(fileName, TextFile.WriteOnly);
      file.codec = LATIN1;
      file.write(text);
      file.commit();
      return undefined;
    } catch (e) {
      if (!(e instanceof Refusal)) throw e;
      var message = "Not saved as a level: " + e.message;
      console.error(message);  // the command line shows no returned message, only the console
      return message;
    }
  }

  function readChecked(fileName) {
    try {
      return readLevel(fileName);
    } catch (e) {
      if (e instanceof Refusal) throw new Error("Cannot open as a level: " + e.message);
      throw e;
    }
  }

  return { read: readChecked, write: writeLevel };
})();

tiled.registerMapFormat("olvl", {
  name: "Orvanta 2 level (*.olvl)",
  extension: "olvl",
  read: OLVL.read,
  write: OLVL.write,
});

// "Play from here" (Map menu, F5): the open level, saved, is played in the game built beside the
// world's sources (build/ or build-dev/ next to content/), started with --watch at this level, the
// lead just below the selected object or in the middle of the view. A level of the sources is
// built into that world first; while the game runs, every level saved here is built again.
var ORVANTA_PLAY = (function () {
  "use strict";

  var games = [];  // the games started, kept: a Process let go of would end its game

  function folderOf(path) { var i = path.lastIndexOf("/"); return i < 0 ? "." : path.substring(0, i); }

  // The content folder of a source level (content/levels/NAME.olvl) and its built world.
  function worldOf(levelFile) {
    var content = folderOf(folderOf(levelFile));
    var candidates = [content + "/../build", content + "/../build-dev", folderOf(levelFile)];
    for (var i = 0; i < candidates.length; ++i)
      if (File.exists(candidates[i] + "/orvanta")) return { build: candidates[i], content: content };
    return null;
  }

  function isSource(world) { return File.exists(world.content + "/pictures/map-pictures.tsx"); }

  // Builds the sources into the world; the builder writes only what changed.
  function buildContent(world) {
    if (!isSource(world) || !File.exists(world.build + "/orvanta-build-content")) return true;
    var p = new Process();
    var code = p.exec(world.build + "/orvanta-build-content", [world.content, world.build]);
    if (code !== 0) tiled.error("Play from here: the content build failed: " + p.readStdErr());
    return code === 0;
  }

  function play() {
    var map = tiled.activeAsset;
    if (!map || !map.isTileMap || !/\.olvl$/i.test(map.fileName)) {
      tiled.alert("Play from here: open a level (.olvl) first.");
      return;
    }
    var world = worldOf(map.fileName);
    if (!world) {
      tiled.alert("Play from here: no built game (build/orvanta) beside " + map.fileName + ".");
      return;
    }
    if (map.modified) tiled.trigger("Save");
    if (!buildContent(world)) return;
    var at = null;
    var selected = map.selectedObjects || [];
    var view = tiled.mapEditor && tiled.mapEditor.currentMapView;
    if (selected.length) at = [selected[0].x, selected[0].y + selected[0].height + 2];
    else if (view) at = [view.center.x, view.center.y];
    var level = map.fileName.replace(/^.*\//, "").replace(/\.olvl$/i, "");
    var args = ["--data", world.build, "--watch", "--level", level];
    if (at) args.push("--at", Math.round(at[0]) + "," + Math.round(at[1]));  // else the level's middle
    var game = new Process();
    game.workingDirectory = world.build;
    game.start(world.build + "/orvanta", args);
    games.push(game);
  }

  var action = tiled.registerAction("OrvantaPlayFromHere", play);
  action.text = "Play from here";
  action.shortcut = "F5";
  tiled.extendMenu("Map", [{ separator: true }, { action: "OrvantaPlayFromHere" }]);

  // A saved source level reaches a game started from here at once.
  tiled.assetSaved.connect(function (asset) {
    if (!games.length || !asset.isTileMap || !/\.olvl$/i.test(asset.fileName)) return;
    var world = worldOf(asset.fileName);
    if (world) buildContent(world);
  });

  return { play: play };
})();
