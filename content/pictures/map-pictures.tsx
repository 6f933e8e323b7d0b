<?xml version="1.0" encoding="UTF-8"?>
<!-- Made by orvanta-build-content from table.txt: edit the table, not this file. -->
<tileset version="1.8" tiledversion="1.8.2" name="map-pictures" tilewidth="480" tileheight="400" tilecount="80" columns="0" objectalignment="topleft">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <image width="64" height="84" source="Images/Map/oak.png"/>
 </tile>
 <tile id="1">
  <image width="72" height="92" source="Images/Map/dark-oak.png"/>
 </tile>
 <tile id="2">
  <image width="42" height="60" source="Images/Map/birch.png"/>
 </tile>
 <tile id="3">
  <image width="44" height="84" source="Images/Map/pine.png"/>
 </tile>
 <tile id="4">
  <image width="30" height="22" source="Images/Map/bush.png"/>
 </tile>
 <tile id="5">
  <image width="30" height="22" source="Images/Map/berry-bush.png"/>
 </tile>
 <tile id="6">
  <image width="32" height="24" source="Images/Map/rock.png"/>
 </tile>
 <tile id="7">
  <image width="16" height="12" source="Images/Map/pebble.png"/>
 </tile>
 <tile id="8">
  <image width="28" height="18" source="Images/Map/flowers-yellow.png"/>
 </tile>
 <tile id="9">
  <image width="28" height="18" source="Images/Map/flowers-pink.png"/>
 </tile>
 <tile id="10">
  <image width="16" height="12" source="Images/Map/grass-tuft.png"/>
 </tile>
 <tile id="11">
  <image width="22" height="16" source="Images/Map/fern.png"/>
 </tile>
 <tile id="12">
  <image width="24" height="20" source="Images/Map/stump.png"/>
 </tile>
 <tile id="13">
  <image width="52" height="16" source="Images/Map/log.png"/>
 </tile>
 <tile id="14">
  <image width="20" height="14" source="Images/Map/mushrooms.png"/>
 </tile>
 <tile id="15">
  <image width="160" height="64" source="Images/Map/cliff.png"/>
 </tile>
 <tile id="16">
  <image width="112" height="88" source="Images/Map/cave-mouth.png"/>
 </tile>
 <tile id="17">
  <image width="18" height="36" source="Images/Map/stalagmite.png"/>
 </tile>
 <tile id="18">
  <image width="26" height="34" source="Images/Map/crystal.png"/>
 </tile>
 <tile id="19">
  <image width="64" height="32" source="Images/Map/glow-pool.png"/>
 </tile>
 <tile id="20">
  <image width="120" height="72" source="Images/Map/cave-rock.png"/>
 </tile>
 <tile id="21">
  <image width="56" height="40" source="Images/Map/cave-rock-small.png"/>
 </tile>
 <tile id="22">
  <image width="160" height="56" source="Images/Map/cave-wall.png"/>
 </tile>
 <tile id="23">
  <image width="12" height="28" source="Images/Map/torch.png"/>
 </tile>
 <tile id="24">
  <image width="96" height="64" source="Images/Map/mist.png"/>
 </tile>
 <tile id="25">
  <image width="96" height="88" source="Images/Map/tunnel.png"/>
 </tile>
 <tile id="26">
  <image width="80" height="40" source="Images/Map/cave-exit.png"/>
 </tile>
 <tile id="30">
  <image width="112" height="100" source="Images/Map/house-red.png"/>
 </tile>
 <tile id="31">
  <image width="96" height="92" source="Images/Map/house-blue.png"/>
 </tile>
 <tile id="32">
  <image width="152" height="116" source="Images/Map/inn.png"/>
 </tile>
 <tile id="33">
  <image width="34" height="40" source="Images/Map/well.png"/>
 </tile>
 <tile id="34">
  <image width="96" height="18" source="Images/Map/fence-h.png"/>
 </tile>
 <tile id="35">
  <image width="10" height="72" source="Images/Map/fence-v.png"/>
 </tile>
 <tile id="36">
  <image width="36" height="40" source="Images/Map/signpost.png"/>
 </tile>
 <tile id="37">
  <image width="68" height="52" source="Images/Map/stall.png"/>
 </tile>
 <tile id="38">
  <image width="18" height="22" source="Images/Map/barrel.png"/>
 </tile>
 <tile id="39">
  <image width="22" height="22" source="Images/Map/crate.png"/>
 </tile>
 <tile id="40">
  <image width="30" height="22" source="Images/Map/hay-bale.png"/>
 </tile>
 <tile id="41">
  <image width="240" height="40" source="Images/Map/road-h.png"/>
 </tile>
 <tile id="42">
  <image width="40" height="240" source="Images/Map/road-v.png"/>
 </tile>
 <tile id="43">
  <image width="150" height="116" source="Images/Map/plaza.png"/>
 </tile>
 <tile id="44">
  <image width="14" height="44" source="Images/Map/lamp-post.png"/>
 </tile>
 <tile id="45">
  <image width="22" height="18" source="Images/Map/chest.png"/>
 </tile>
 <tile id="46">
  <image width="88" height="84" source="Images/Map/hut.png"/>
 </tile>
 <tile id="47">
  <image width="40" height="22" source="Images/Map/woodpile.png"/>
 </tile>
 <tile id="48">
  <image width="60" height="38" source="Images/Map/cart.png"/>
 </tile>
 <tile id="49">
  <image width="150" height="42" source="Images/Map/turnips.png"/>
 </tile>
 <tile id="60">
  <image width="24" height="40" source="Images/Map/odda.png"/>
 </tile>
 <tile id="61">
  <image width="24" height="40" source="Images/Map/maro.png"/>
 </tile>
 <tile id="62">
  <image width="24" height="40" source="Images/Map/wren.png"/>
 </tile>
 <tile id="63">
  <image width="24" height="40" source="Images/Map/hobb.png"/>
 </tile>
 <tile id="64">
  <image width="24" height="40" source="Images/Map/ilsa.png"/>
 </tile>
 <tile id="65">
  <image width="40" height="46" source="Images/Map/bram.png"/>
 </tile>
 <tile id="66">
  <image width="24" height="40" source="Images/Map/elowen.png"/>
 </tile>
 <tile id="67">
  <image width="24" height="40" source="Images/Map/pell.png"/>
 </tile>
 <tile id="68">
  <image width="24" height="36" source="Images/Map/biscuit.png"/>
 </tile>
 <tile id="70">
  <image width="480" height="64" source="Images/Map/back-wall.png"/>
 </tile>
 <tile id="71">
  <image width="14" height="400" source="Images/Map/side-wall.png"/>
 </tile>
 <tile id="72">
  <image width="104" height="64" source="Images/Map/rug.png"/>
 </tile>
 <tile id="73">
  <image width="52" height="34" source="Images/Map/table.png"/>
 </tile>
 <tile id="74">
  <image width="16" height="22" source="Images/Map/chair.png"/>
 </tile>
 <tile id="75">
  <image width="140" height="30" source="Images/Map/counter.png"/>
 </tile>
 <tile id="76">
  <image width="52" height="60" source="Images/Map/fireplace.png"/>
 </tile>
 <tile id="77">
  <image width="36" height="52" source="Images/Map/bed.png"/>
 </tile>
 <tile id="78">
  <image width="44" height="52" source="Images/Map/shelf.png"/>
 </tile>
 <tile id="79">
  <image width="18" height="26" source="Images/Map/plant.png"/>
 </tile>
 <tile id="80">
  <image width="40" height="14" source="Images/Map/door-mat.png"/>
 </tile>
 <tile id="81">
  <image width="480" height="14" source="Images/Map/front-wall.png"/>
 </tile>
 <tile id="90">
  <image width="240" height="120" source="Images/Map/sea.png"/>
 </tile>
 <tile id="91">
  <image width="240" height="14" source="Images/Map/surf.png"/>
 </tile>
 <tile id="92">
  <image width="68" height="30" source="Images/Map/boat.png"/>
 </tile>
 <tile id="93">
  <image width="10" height="8" source="Images/Map/shell.png"/>
 </tile>
 <tile id="94">
  <image width="44" height="12" source="Images/Map/driftwood.png"/>
 </tile>
 <tile id="95">
  <image width="56" height="210" source="Images/Map/pier.png"/>
 </tile>
 <tile id="96">
  <image width="44" height="40" source="Images/Map/net-rack.png"/>
 </tile>
 <tile id="97">
  <image width="48" height="132" source="Images/Map/lighthouse.png"/>
 </tile>
 <tile id="98">
  <image width="12" height="26" source="Images/Map/post.png"/>
 </tile>
 <tile id="99">
  <image width="22" height="16" source="Images/Map/dune-grass.png"/>
 </tile>
 <tile id="100">
  <image width="112" height="52" source="Images/Map/ferry.png"/>
 </tile>
 <tile id="101">
  <image width="240" height="8" source="Images/Map/tide-line.png"/>
 </tile>
</tileset>
