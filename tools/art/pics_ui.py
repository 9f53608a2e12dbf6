"""stub"""


def pictures():
    return []
