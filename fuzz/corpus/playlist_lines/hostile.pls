[playlist]
File1=/a.mp3
Title1=Song
NumberOfEntries=99999999
