# The sprite workload: N sprites, each under a repeating tween that moves, grows, turns and fades it
# over a second and back over the next. Prints the process step's cost per sprite and the frame's.
extends Node2D

var n = 1000
var frames = 120
var warm = 30
var frame = 0
var last = 0
var frame_us = 0
var process_s = 0.0

func _ready():
	if OS.has_environment("PEER_SPRITES"): n = int(OS.get_environment("PEER_SPRITES"))
	if OS.has_environment("PEER_FRAMES"): frames = int(OS.get_environment("PEER_FRAMES"))
	Engine.target_fps = 0
	OS.vsync_enabled = false
	var img = Image.new()
	img.create(32, 32, false, Image.FORMAT_RGBA8)
	img.lock()
	for y in range(32):
		for x in range(32):
			var dx = (x + 0.5) / 32.0 - 0.5
			var dy = (y + 0.5) / 32.0 - 0.5
			var a = 1.0 if dx * dx + dy * dy < 0.25 else 0.0
			img.set_pixel(x, y, Color((120 + 4 * x) / 255.0, (240 - 4 * y) / 255.0, 90 / 255.0, a))
	img.unlock()
	var tex = ImageTexture.new()
	tex.create_from_image(img, Texture.FLAG_FILTER)
	var rng = RandomNumberGenerator.new()
	rng.seed = 11
	for i in range(n):
		var s = Sprite.new()
		s.texture = tex
		var p = Vector2(rng.randf() * 768, rng.randf() * 1024)
		var d = Vector2(rng.randf() * 120 - 60, rng.randf() * 120 - 60)
		var r = rng.randf() * 360 - 180
		s.position = p
		add_child(s)
		var t = Tween.new()
		t.repeat = true
		t.interpolate_property(s, "position", p, p + d, 1.0)
		t.interpolate_property(s, "scale", Vector2(1, 1), Vector2(1.5, 1.5), 1.0)
		t.interpolate_property(s, "rotation_degrees", 0.0, r, 1.0)
		t.interpolate_property(s, "modulate:a", 1.0, 96 / 255.0, 1.0)
		t.interpolate_property(s, "position", p + d, p, 1.0, Tween.TRANS_LINEAR, Tween.EASE_IN_OUT, 1.0)
		t.interpolate_property(s, "scale", Vector2(1.5, 1.5), Vector2(1, 1), 1.0, Tween.TRANS_LINEAR, Tween.EASE_IN_OUT, 1.0)
		t.interpolate_property(s, "rotation_degrees", r, 0.0, 1.0, Tween.TRANS_LINEAR, Tween.EASE_IN_OUT, 1.0)
		t.interpolate_property(s, "modulate:a", 96 / 255.0, 1.0, 1.0, Tween.TRANS_LINEAR, Tween.EASE_IN_OUT, 1.0)
		s.add_child(t)
		t.start()

func _process(_delta):
	var now = OS.get_ticks_usec()
	frame += 1
	if frame > warm + 1:
		frame_us += now - last
		process_s += Performance.get_monitor(Performance.TIME_PROCESS)
	last = now
	if frame == warm + 1 + frames:
		print("godot sprites=%d update_ns_per_sprite=%.1f frame_ms=%.3f" % [n, process_s / frames / n * 1e9, frame_us / 1000.0 / frames])
		get_tree().quit()
