# Our worst case as a Godot 3 scene, built the way that engine's developers build one: a train of 18 cars
# following a closed path at 240 units a second, 10 station areas that pay a fare on every car that enters them,
# 7 money displays that show the money's text, formatted once per fare and handed to them with the money-changed
# signal, and a "+$" label per fare, each with its own tween, that rises over the station and fades for its whole
# three seconds: a finished label waits in a free list for the next fare, and the list grows when every label is
# still fading, so none is ever cut short. It prints the mean time of a frame once warm and the labels it made.
extends Spatial

signal money_changed(text)

const MoneyDisplay = preload("res://MoneyDisplay.gd")

const CARS = 18
const STATIONS = 10
const SPEED = 240.0
const TRACK_RADIUS = 41.7  # a loop of about 262 units, as long as the first world's
const CAR_SPACING = 2.2
const FADE_SECONDS = 3.0
const RISE = 40.0
const WARM_UP_FRAMES = 1200
const MEASURED_FRAMES = 3600

var money = 1.0e9
var fare = 200.0
var followers = []
var free_labels = []
var label_count = 0
var ui
var frame = 0
var started_usec = 0
var fares = 0
var camera


func _ready():
	var path = Path.new()
	var curve = Curve3D.new()
	for i in range(25):
		var angle = TAU * (i % 24) / 24.0
		curve.add_point(Vector3(cos(angle), 0.0, sin(angle)) * TRACK_RADIUS)
	path.curve = curve
	add_child(path)
	for i in range(CARS):
		var follow = PathFollow.new()
		follow.rotation_mode = PathFollow.ROTATION_Y
		path.add_child(follow)
		follow.offset = i * CAR_SPACING
		follow.add_child(_box_area(Vector3(0.9, 0.8, 1.0)))
		followers.append(follow)
	for s in range(STATIONS):
		var station = _box_area(Vector3(3.0, 2.0, 3.0))
		var angle = TAU * s / STATIONS
		station.translation = Vector3(cos(angle), 0.0, sin(angle)) * TRACK_RADIUS
		station.connect("area_entered", self, "_on_station_entered", [station])
		add_child(station)
	camera = Camera.new()
	add_child(camera)
	camera.look_at_from_position(Vector3(0.0, 60.0, 60.0), Vector3.ZERO, Vector3.UP)
	ui = CanvasLayer.new()
	add_child(ui)
	for i in range(7):
		var display = Label.new()
		display.set_script(MoneyDisplay)
		display.rect_position = Vector2(10, 10 + 24 * i)
		ui.add_child(display)
		connect("money_changed", display, "on_money_changed")


func _box_area(extents):
	var area = Area.new()
	var shape = CollisionShape.new()
	var box = BoxShape.new()
	box.extents = extents
	shape.shape = box
	area.add_child(shape)
	return area


func _physics_process(delta):
	for follow in followers:
		follow.offset += SPEED * delta


func _process(_delta):
	frame += 1
	if frame == WARM_UP_FRAMES:
		started_usec = OS.get_ticks_usec()
		fares = 0
	elif frame == WARM_UP_FRAMES + MEASURED_FRAMES:
		var elapsed = OS.get_ticks_usec() - started_usec
		print("godot frame_us=%.1f fares_per_s=%.1f labels=%d" % [float(elapsed) / MEASURED_FRAMES, fares * 60.0 / MEASURED_FRAMES, label_count])
		get_tree().quit()


func _on_station_entered(_area, station):
	money += fare
	fares += 1
	emit_signal("money_changed", money_text(money))
	var entry = _free_label()
	var node = entry["node"]
	var tween = entry["tween"]
	var from = camera.unproject_position(station.global_transform.origin)
	node.text = "+$" + money_text(fare)
	node.visible = true
	tween.interpolate_property(node, "rect_position", from, from - Vector2(0, RISE), FADE_SECONDS)
	tween.interpolate_property(node, "modulate", Color(1, 1, 1, 1), Color(1, 1, 1, 0), FADE_SECONDS)
	tween.start()


func _free_label():
	if not free_labels.empty():
		return free_labels.pop_back()
	var label = Label.new()
	ui.add_child(label)
	var tween = Tween.new()
	label.add_child(tween)
	var entry = {"node": label, "tween": tween}
	tween.connect("tween_all_completed", self, "_on_label_faded", [entry])
	label_count += 1
	return entry


func _on_label_faded(entry):
	entry["node"].hide()
	entry["tween"].remove_all()
	free_labels.append(entry)


# 1.00B, 150.36K, 200: three figures, as the game writes money.
func money_text(value):
	var suffixes = ["", "K", "M", "B", "T"]
	var index = 0
	while value >= 1000.0 and index < suffixes.size() - 1:
		value /= 1000.0
		index += 1
	if index == 0:
		return str(int(value))
	return "%.2f%s" % [value, suffixes[index]]
