# One of the money displays: it writes the money anew each time the money-changed signal reaches it.
extends Label


func on_money_changed(amount):
	text = get_parent().get_parent().money_text(amount)
