# One of the money displays: it shows the money's text, formatted once for all of them by the scene.
extends Label


func on_money_changed(money_text):
	text = money_text
